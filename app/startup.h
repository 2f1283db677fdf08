#pragma once
class MainWindow;
// Brings the built window into the state the operator first sees: theme,
// pages, start options, first records and the focus in the score box. A
// settings file it cannot read is told once the message loop runs.
void init_main_window(MainWindow &w);
// Installs Qt's own Chinese texts (message box buttons, edit box menus) from
// Qt's translations folder; without that file Qt's English texts stay.
void install_qt_translations();
// The process entry: state, window with its events bound, message loop.
int run_program(int argc, char **argv);
