// The judge and contestant list editors. Each panel edits its list file as
// plain text; a list is saved only when every line has as many "#"-fields as
// the first, and saving the contestants starts a fresh, unscored score file.
#include "setup/setup_panels.h"

#include "runtime/files.h"
#include "runtime/text.h"
#include "scoring/scoring_page.h"
#include "setup/panel_support.h"
#include "shell/data_files.h"
#include "shell/main_window.h"

#include <algorithm>

namespace {

void report_bad_line(MainWindow &w)
{
    rt::show_message(&w, QStringLiteral(u"某一行录入有错误，请仔细检查！"), QStringLiteral(u"错误"));
}

// The unscored line of one contestant: number, name and unit, each followed by "#".
QString unscored_line(const QString &contestantLine)
{
    const ContestantEntry entry = ContestantEntry::from_line(contestantLine);
    return entry.number + field_separator + entry.name + field_separator + entry.unit
           + field_separator;
}

// The unscored score file for these contestant lines: CR LF between the
// lines, none after the last.
QString unscored_score_text(const QStringList &contestantLines)
{
    QStringList lines;
    for (const QString &line : contestantLines)
        lines.append(unscored_line(line));
    return lines.join(line_break);
}

// The score file could not be rebuilt; says whether the contestant list is
// back as it was or now disagrees with the score file.
void report_failed_rebuild(MainWindow &w, bool listRestored)
{
    const QString listState = listRestored ? QStringLiteral(u"选手名单未保存，已恢复原来的内容：")
                                           : QStringLiteral(u"也无法恢复原来的选手名单：");
    rt::show_message(&w,
                     write_failure_text(paths::scores) + u'\n' + listState
                         + data_path(paths::contestants),
                     QStringLiteral(u"错误"));
}

} // namespace

bool check_field_counts(const QString &text)
{
    const QStringList lines = rt::split_text(text, line_break);
    if (lines.isEmpty())
        return true;
    const qsizetype firstCount = split_fields(lines.first()).size();
    return std::all_of(lines.cbegin(), lines.cend(), [firstCount](const QString &line) {
        return split_fields(line).size() == firstCount;
    });
}

// The new content is written in one atomic write, so a failure keeps the old
// score file whole instead of leaving it empty.
bool rebuild_score_file(MainWindow &w)
{
    const QString text = unscored_score_text(read_list_lines(paths::contestants));
    w.打分文件缓冲->setText(text);
    return write_whole_text(paths::scores, text);
}

void open_judge_setup(MainWindow &w)
{
    open_panel_at(w.评委设置面板, 304, 150);
    load_into_editor(w.评委名单编辑框, paths::judges);
}

// The judge-name lists are reloaded from the file after every confirm, so
// after a bad one they show the unchanged list.
void confirm_judge_setup(MainWindow &w)
{
    const QString text = editor_file_text(w.评委名单编辑框);
    if (!check_field_counts(text))
        report_bad_line(w);
    else if (write_whole_text_or_report(&w, paths::judges, text))
        w.评委设置面板->hide();
    fill_judge_name_lists(w);
}

void close_judge_setup(MainWindow &w)
{
    w.评委设置面板->hide();
}

void open_contestant_setup(MainWindow &w)
{
    open_panel_at(w.选手设置面板, 304, 150);
    load_into_editor(w.选手名单编辑框, paths::contestants);
}

// The score file is rebuilt only from a contestant list that was really saved,
// so the saved scores are never wiped for a list that failed to save.
void confirm_contestant_setup(MainWindow &w)
{
    const QString text = editor_file_text(w.选手名单编辑框);
    if (!check_field_counts(text)) {
        report_bad_line(w);
        return;
    }
    const QString listPath = data_path(paths::contestants);
    const std::optional<QByteArray> previousList = rt::read_file_for_update(listPath);
    if (!write_whole_text_or_report(&w, paths::contestants, text))
        return;
    if (rebuild_score_file(w)) {
        w.选手设置面板->hide();
        return;
    }
    // With the new list beside the old score file, results would be stored
    // under other contestants' lines: the old list goes back, and the panel
    // stays open with the typed text for another try.
    const bool restored = previousList && rt::write_file_bytes(listPath, *previousList);
    report_failed_rebuild(w, restored);
}

void close_contestant_setup(MainWindow &w)
{
    w.选手设置面板->hide();
}
