// "上一个" and "下一个": one record back or forward on whichever record page
// the operator sees. Only the operator panels are tested, and exactly one of
// them is shown, so a press moves one record at most. There is no wrap-around.
#include "runtime/controls.h"
#include "scoring/scoring_page.h"
#include "shell/main_window.h"
#include "stage/stage_pages.h"

bool page_shown(MainWindow &w, StagePage page)
{
    return rt::shown(w.operator_panel(page));
}

// The contestant page and the scoring page share the current contestant, so a
// step reloads both, the saved scores included, whichever of the two is shown.
void reload_current_contestant(MainWindow &w)
{
    show_contestant_info(w);
    show_scoring_header(w);
    load_saved_scores(w);
}

void go_previous(MainWindow &w)
{
    ContestState &s = w.state;
    if (page_shown(w, StagePage::JudgeOverview) && s.judge_card_index > 1) {
        s.judge_card_index -= 1;
        show_judge_card(w);
    }
    if (page_shown(w, StagePage::Contestant) && s.current_contestant_index > 1) {
        s.current_contestant_index -= 1;
        reload_current_contestant(w);
    }
    if (page_shown(w, StagePage::Scoring) && s.current_contestant_index > 1) {
        s.current_contestant_index -= 1;
        reload_current_contestant(w);
    }
    if (page_shown(w, StagePage::ContestantOverview) && s.overview_index > 1) {
        s.overview_index -= 1;
        show_contestant_card(w);
    }
}

// The next contestant starts with a fresh stopwatch, so it is reset on every
// press, whatever page is shown and whether or not a step follows.
void go_next(MainWindow &w)
{
    ContestState &s = w.state;
    reset_stopwatch(w);
    if (page_shown(w, StagePage::JudgeOverview) && s.judge_card_index < s.judge_count) {
        s.judge_card_index += 1;
        show_judge_card(w);
    }
    if (page_shown(w, StagePage::ContestantOverview) && s.overview_index < s.overview_count) {
        s.overview_index += 1;
        show_contestant_card(w);
    }
    if (page_shown(w, StagePage::Contestant) && s.current_contestant_index < s.contestant_count) {
        s.current_contestant_index += 1;
        reload_current_contestant(w);
    }
    if (page_shown(w, StagePage::Scoring) && s.current_contestant_index < s.contestant_count) {
        s.current_contestant_index += 1;
        reload_current_contestant(w);
    }
}
