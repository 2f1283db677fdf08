#pragma once
// The stopwatch's text and the switch of its boxes and buttons.
#include <QString>

class MainWindow;

// "mm:ss": the seconds always with two digits, the minutes with at least two
// and never wrapped, so 100 minutes read "100:00".
QString stopwatch_text(qint32 minutes, qint32 seconds);

// Shows both stopwatch boxes and enables both stopwatch buttons, or hides
// and disables them. The stopwatch itself keeps running or standing.
void set_stopwatch_controls(MainWindow &w, bool on);
