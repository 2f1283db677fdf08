#pragma once
class MainWindow;
struct ContestState;
// The main window's created event: the start state the operator sees.
void init_main_window(MainWindow &w);
// The exit clean-up of the state record.
void free_contest_state(ContestState &state);
// The process entry: state, window, message loop.
int run_program(int argc, char **argv);
