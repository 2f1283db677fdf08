#include "setup/panel_support.h"

#include "shell/data_files.h"

void open_panel_at(QWidget *panel, int left, int top)
{
    panel->move(left, top);
    panel->show();
    panel->raise();
}

void load_into_editor(rt::MemoBox *editor, const QString &relativePath)
{
    editor->set_text(read_whole_text(data_path(relativePath)));
}

QString editor_file_text(const rt::MemoBox *editor)
{
    QString text = editor->text();
    text.replace(QLatin1Char('\n'), line_break);
    return text;
}
