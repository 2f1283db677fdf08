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

// When any of the texts a panel shows from the file holds undecodable marks:
// the "错误" message, shown once at the opening, naming the file and how to
// mend it.
void tell_undecodable_text(QWidget *owner, const QStringList &texts, const QString &relativePath);

// Whether any of the texts a panel would save holds undecodable marks, which
// would be saved in place of the bytes they stand for: then the "错误"
// message naming the file is shown, and the caller saves nothing.
bool refuse_undecodable_text(QWidget *owner, const QStringList &texts, const QString &relativePath);

// The editor's text as the data files store it: lines joined with CR LF
// (the editor itself gives LF line breaks).
QString editor_file_text(const rt::MemoBox *editor);
