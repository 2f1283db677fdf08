// The contestant page, the judge overview and the contestant overview: each
// shows one record of its list file on both halves. A loader reads its file
// anew, stores the count, shows the record at its own index and sets
// "上一个" and "下一个". An index with no line behind it (a list shortened
// after stepping, a missing or empty file) shows an empty record.
#include "runtime/text.h"
#include "shell/appearance.h"
#include "shell/contest_state.h"
#include "shell/data_files.h"
#include "shell/main_window.h"
#include "stage/stage_pages.h"
#include "stage/stopwatch.h"

namespace {

// Reads \data\评委.txt into the judge fields of the record, taking the line at
// judge_card_index; every judge field is emptied when there is no such line.
void load_current_judge(ContestState &s)
{
    s.judge_lines = read_list_lines(paths::judges);
    s.judge_count = qint32(s.judge_lines.size());
    const QString line = rt::item_at(s.judge_lines, s.judge_card_index);
    const JudgeEntry entry = JudgeEntry::from_line(line);
    s.current_judge_fields = split_fields(line);
    s.current_judge_number = rt::to_integer(entry.number);
    s.current_judge_name = entry.name;
    s.current_judge_title = entry.title;
    s.current_judge_photo_file = entry.photo_file;
}

} // namespace

void show_contestant_page(MainWindow &w)
{
    show_stage_page(w, StagePage::Contestant);
    show_contestant_info(w);
    set_stopwatch_controls(w, setting_is_yes(ContestSettings::info, ContestSettings::stopwatch));
}

void show_judge_overview(MainWindow &w)
{
    show_judge_card(w);
    apply_appearance(w);
    show_stage_page(w, StagePage::JudgeOverview);
}

void show_contestant_overview(MainWindow &w)
{
    apply_appearance(w);
    show_contestant_card(w);
    show_stage_page(w, StagePage::ContestantOverview);
}

// The scoring page's header loads the same contestant through the same routine,
// so the two pages always agree.
void show_contestant_info(MainWindow &w)
{
    ContestState &s = w.state;
    load_current_contestant(s);
    set_mirrored_text(w.选手页序号, w.右屏选手页序号,
                      record_number_text(s.current_contestant_fields, s.current_contestant_number));
    set_mirrored_text(w.选手页题目, w.右屏选手页题目, s.current_contestant_topic);
    set_mirrored_text(w.选手页姓名, w.右屏选手页姓名, s.current_contestant_name);
    set_mirrored_text(w.选手页单位, w.右屏选手页单位, s.current_contestant_unit);
    show_mirrored_picture(w.选手页照片, w.右屏选手页照片,
                          photo_path(paths::contestant_photos, s.current_contestant_photo_file));
    set_step_buttons(w, s.current_contestant_index, s.contestant_count);
}

// The judge's title goes into the labels named for a unit.
void show_judge_card(MainWindow &w)
{
    ContestState &s = w.state;
    load_current_judge(s);
    set_mirrored_text(w.评委一览序号, w.右屏评委一览序号,
                      record_number_text(s.current_judge_fields, s.current_judge_number));
    set_mirrored_text(w.评委一览姓名, w.右屏评委一览姓名, s.current_judge_name);
    set_mirrored_text(w.评委一览职务, w.右屏评委一览职务, s.current_judge_title);
    show_mirrored_picture(w.评委一览照片, w.右屏评委一览照片,
                          photo_path(paths::judge_photos, s.current_judge_photo_file));
    set_step_buttons(w, s.judge_card_index, s.judge_count);
}

// The overview has an index of its own: it never changes the current
// contestant. Only its line is decoded, as for the contestant page. Its number
// shows as stored, and the topic is not shown.
void show_contestant_card(MainWindow &w)
{
    ContestState &s = w.state;
    const QByteArray list = read_text_file_bytes(data_path(paths::contestants));
    qsizetype lineCount = 0;
    const ContestantEntry entry = ContestantEntry::from_line(
        list_line(list, s.overview_index, &lineCount).value_or(QString()));
    s.overview_count = qint32(lineCount);
    set_mirrored_text(w.选手一览序号, w.右屏选手一览序号, entry.number);
    set_mirrored_text(w.选手一览姓名, w.右屏选手一览姓名, entry.name);
    set_mirrored_text(w.选手一览单位, w.右屏选手一览单位, entry.unit);
    show_mirrored_picture(w.选手一览照片, w.右屏选手一览照片,
                          photo_path(paths::contestant_photos, entry.photo_file));
    set_step_buttons(w, s.overview_index, s.overview_count);
}
