/*
 * Scoring-page actions on a MainWindow; show_scoring_page itself runs the saved-score, header and
 * judge-name steps.
 */
#pragma once
class MainWindow;
void compute_result(MainWindow &w);
void show_scoring_page(MainWindow &w);
void load_saved_scores(MainWindow &w);
void show_scoring_header(MainWindow &w);
void fill_judge_name_lists(MainWindow &w);
void show_ranking(MainWindow &w);
