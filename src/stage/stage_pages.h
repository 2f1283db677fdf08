#pragma once
class MainWindow;
enum class StagePage;
// Contestant and judge pages.
void show_contestant_page(MainWindow &w);
void show_judge_overview(MainWindow &w);
void show_contestant_overview(MainWindow &w);
void show_contestant_info(MainWindow &w);
void show_judge_card(MainWindow &w);
void show_contestant_card(MainWindow &w);
// The current contestant anew on the contestant page and the scoring page,
// the saved scores included, as a step loads them.
void reload_current_contestant(MainWindow &w);
// Previous and next. Only the operator half's panels tell which page is shown.
bool page_shown(MainWindow &w, StagePage page);
void go_previous(MainWindow &w);
void go_next(MainWindow &w);
// Cover, rules page and projector cover.
void show_cover(MainWindow &w);
void show_rules_page(MainWindow &w);
void apply_rules_text(MainWindow &w);
void toggle_projector_cover(MainWindow &w);
// Stopwatch and clock.
void toggle_stopwatch(MainWindow &w);
void tick_stopwatch(MainWindow &w);
void reset_stopwatch(MainWindow &w);
void apply_stopwatch_option(MainWindow &w);
void tick_clock(MainWindow &w);
// Help and exit.
void show_help(MainWindow &w);
void exit_program(MainWindow &w);
