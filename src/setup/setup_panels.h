#pragma once
#include <QString>
#include <QStringList>
class MainWindow;
// Judge and contestant list editors.
void open_judge_setup(MainWindow &w);
void confirm_judge_setup(MainWindow &w);
void close_judge_setup(MainWindow &w);
void open_contestant_setup(MainWindow &w);
void confirm_contestant_setup(MainWindow &w);
void close_contestant_setup(MainWindow &w);
// Good when every line has as many "#"-fields as line 1 (no lines is good).
bool check_field_counts(const QString &text);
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
