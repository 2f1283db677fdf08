#pragma once
// What the setup panels share: placing a panel and moving a data file in and
// out of a multi-line editor.
#include "runtime/controls.h"

#include <QString>

// Places the panel at left, top of the main window, shows it and raises it
// above the other panels.
void open_panel_at(QWidget *panel, int left, int top);

// Loads the whole file under the base folder into the editor, which takes
// CR LF as one line break (no stray CR is left in its text). A file holding
// bytes that are no GBK text shows undecodable marks in their place, and the
// operator is told once, with the file and how to mend it.
void load_into_editor(rt::MemoBox *editor, const QString &relativePath);

// Whether the editor's text holds undecodable marks, which would be saved in
// place of the bytes they stand for: then the "错误" message naming the file
// is shown, and the caller saves nothing.
bool refuse_undecodable_text(rt::MemoBox *editor, const QString &relativePath);

// The editor's text as the data files store it: lines joined with CR LF
// (the editor itself gives LF line breaks).
QString editor_file_text(const rt::MemoBox *editor);
