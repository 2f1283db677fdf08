#pragma once
class MainWindow;
// The main window's created event: the start state the operator sees.
void init_main_window(MainWindow &w);
// The process entry: state, window with its events bound, message loop.
int run_program(int argc, char **argv);
