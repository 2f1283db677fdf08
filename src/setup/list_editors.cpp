// The judge and contestant list editors. Each panel edits its list file as
// plain text; a list is saved only when every line has as many "#"-fields as
// the first, more than one, and saving the contestants starts a fresh,
// unscored score file once the operator agreed to clear any saved result.
#include "setup/setup_panels.h"

#include "runtime/files.h"
#include "runtime/text.h"
#include "scoring/score_file.h"
#include "scoring/scoring_page.h"
#include "setup/panel_support.h"
#include "shell/data_files.h"
#include "shell/main_window.h"
#include "stage/stage_pages.h"

#include <algorithm>

namespace {

// A bad line is reported, and the caret put at its start so that the
// operator finds it in a long list; gives whether every line is good.
bool accept_field_counts(MainWindow &w, rt::MemoBox *editor)
{
    const std::optional<qsizetype> bad = first_bad_line(editor_file_text(editor));
    if (!bad)
        return true;
    rt::show_message(&w, QStringLiteral(u"某一行录入有错误，请仔细检查！"), QStringLiteral(u"错误"));
    editor->put_caret_at_line(*bad);
    return false;
}

bool editor_may_be_saved(MainWindow &w, rt::MemoBox *editor, const QString &relativePath)
{
    return !refuse_undecodable_text(editor, {editor->text()}, relativePath) && accept_field_counts(w, editor);
}

// Rebuilding the score file clears every saved result, so with any in it the
// operator is asked first; "否", the default, keeps them.
bool clearing_results_agreed(MainWindow &w)
{
    const qsizetype results = saved_result_count(rt::read_file_bytes(data_path(paths::scores)));
    if (results == 0)
        return true;
    return rt::ask_yes_no(&w,
                          QStringLiteral(u"保存选手名单会重建打分文件，已存的 ") + rt::integer_text(results)
                              + QStringLiteral(u" 位选手的成绩将全部清空，无法恢复。\n确定要保存吗？"),
                          QStringLiteral(u"请确认"));
}

qint32 list_line_count(const QString &fileText)
{
    return qint32(rt::split_text(fileText, line_break).size());
}

// An index past the end of a list saved shorter moves to its last entry (the
// first for an empty list), with the count of the saved list, so that no page
// shows a record the list no longer holds; gives whether it moved. An index
// within the list stays.
bool follow_shorter_list(qint32 &index, qint32 &count, qint32 savedCount)
{
    if (index <= savedCount)
        return false;
    index = std::max(savedCount, 1);
    count = savedCount;
    return true;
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

// The contestant page and the scoring page share their index; the
// contestant overview has its own. A shown page whose index moved shows its
// new record at once, as a step would: the scoring page would otherwise still
// hold the scores of a contestant the list no longer has, and "出结果" would
// store them on the line of another.
void follow_shorter_contestant_list(MainWindow &w, qint32 savedCount)
{
    ContestState &s = w.state;
    if (follow_shorter_list(s.current_contestant_index, s.contestant_count, savedCount)
        && (page_shown(w, StagePage::Contestant) || page_shown(w, StagePage::Scoring)))
        reload_current_contestant(w);
    if (follow_shorter_list(s.overview_index, s.overview_count, savedCount)
        && page_shown(w, StagePage::ContestantOverview))
        show_contestant_card(w);
}

} // namespace

std::optional<qsizetype> first_bad_line(const QString &text)
{
    const QStringList lines = rt::split_text(text, line_break);
    const qsizetype firstCount = lines.isEmpty() ? 0 : split_fields(lines.first()).size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype count = split_fields(lines[i]).size();
        if (count < 2 || count != firstCount)
            return i + 1;
    }
    return std::nullopt;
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
    if (editor_may_be_saved(w, w.评委名单编辑框, paths::judges)) {
        const QString text = editor_file_text(w.评委名单编辑框);
        if (write_whole_text_or_report(&w, paths::judges, text)) {
            w.评委设置面板->hide();
            ContestState &s = w.state;
            if (follow_shorter_list(s.judge_card_index, s.judge_count, list_line_count(text))
                && page_shown(w, StagePage::JudgeOverview))
                show_judge_card(w);
        }
    }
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
    if (!editor_may_be_saved(w, w.选手名单编辑框, paths::contestants) || !clearing_results_agreed(w))
        return;
    const QString text = editor_file_text(w.选手名单编辑框);
    const QString listPath = data_path(paths::contestants);
    const std::optional<QByteArray> previousList = rt::read_file_for_update(listPath);
    if (!write_whole_text_or_report(&w, paths::contestants, text))
        return;
    if (rebuild_score_file(w)) {
        w.选手设置面板->hide();
        follow_shorter_contestant_list(w, list_line_count(text));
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
