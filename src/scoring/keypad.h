#pragma once
class MainWindow;
// The score keypad and the two score lists.
void press_keypad_key(MainWindow &w, int virtualKey);
void press_decimal_point(MainWindow &w);
void clear_score_entry(MainWindow &w);
void update_confirm_key(MainWindow &w);
void update_keypad_enabled(MainWindow &w);
void confirm_score(MainWindow &w);
void delete_score(MainWindow &w);
