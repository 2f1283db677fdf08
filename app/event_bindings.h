#pragma once
class MainWindow;
// Binds every control event of the main window to its handler. The handlers
// live in the subsystems, which is why the wiring sits above all of them.
void bind_events(MainWindow &w);
