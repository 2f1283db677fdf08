#pragma once
class MainWindow;
struct ContestState;
// The main window's created event: the start state the operator sees.
void init_main_window(MainWindow &w);
// The contest title and the organiser, from the settings file, on every
// title label of both halves and of the projector cover.
void write_title_labels(MainWindow &w);
// The exit clean-up of the state record.
void free_contest_state(ContestState &state);
// The process entry: state, window, message loop.
int run_program(int argc, char **argv);
