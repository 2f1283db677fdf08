#pragma once
#include <QString>
#include <QStringList>

#include <optional>
class MainWindow;
// Judge and contestant list editors.
void open_judge_setup(MainWindow &w);
void confirm_judge_setup(MainWindow &w);
void close_judge_setup(MainWindow &w);
void open_contestant_setup(MainWindow &w);
void confirm_contestant_setup(MainWindow &w);
void close_contestant_setup(MainWindow &w);
// The first bad line (1-based) of a list's text, none when every line is
// good: a line is bad when it has no "#" at all, or another number of
// "#"-fields than line 1. A text with no lines is good.
std::optional<qsizetype> first_bad_line(const QString &text);
// Rewrites \data\打分.txt unscored from \data\选手.txt; gives whether it was
// written (the caller reports a failure).
bool rebuild_score_file(MainWindow &w);
// Rules editor.
void open_rules_setup(MainWindow &w);
void confirm_rules_setup(MainWindow &w);
void close_rules_setup(MainWindow &w);
// Contest settings panel.
void open_settings_panel(MainWindow &w);
void save_settings(MainWindow &w);
void close_settings_panel(MainWindow &w);
// Start-up hint panel.
void confirm_startup_hint(MainWindow &w);
// Every setup panel and the start-up hint answer a press while another lies
// over them by coming to the front, and nothing else.
void guard_covered_setup_panels(MainWindow &w);
