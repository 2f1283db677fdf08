#pragma once
#include <QColor>

#include <array>

class MainWindow;

// One of the three looks: the word stored in the settings, its skin folder,
// its text colour and the background colour of the scoring page's lists.
struct Theme {
    const char16_t *word;
    const char16_t *folder;
    QColor text_colour;
    QColor list_background;
};
// In the order in which a stored word is compared with them.
extern const std::array<Theme, 3> themes;

// Theme, pictures, colours and font sizes from the settings file, on both halves.
void apply_appearance(MainWindow &w);
// The contest title and the organiser, from the settings file, on every
// title label of both halves and of the projector cover.
void write_title_labels(MainWindow &w);
