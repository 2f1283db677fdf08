#pragma once
class MainWindow;
// Theme, pictures, colours and font sizes from the settings file, on both halves.
void apply_appearance(MainWindow &w);
