// The scoring page: the current contestant with the saved scores, the judges'
// names, and the compute button that stores the result in the score file.
#include "scoring/scoring_page.h"

#include "runtime/clock.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "scoring/keypad.h"
#include "scoring/score_file.h"
#include "shell/data_files.h"
#include "shell/main_window.h"

using namespace Qt::StringLiterals;

namespace {

// The highest, lowest and final score on both halves.
void set_result_labels(MainWindow &w, const ResultTexts &texts)
{
    set_mirrored_text(w.最高分标签, w.右屏最高分标签, texts.highest);
    set_mirrored_text(w.最低分标签, w.右屏最低分标签, texts.lowest);
    set_mirrored_text(w.最终分标签, w.右屏最终分标签, texts.final_score);
}

void clear_score_lists(MainWindow &w)
{
    w.分数列表->clear_items();
    w.右屏分数列表->clear_items();
}

// Puts the new line in place of line `span` of the score file's bytes and
// writes the file; a failure is reported and leaves the old file whole.
void store_score_line(MainWindow &w, const QByteArray &fileBytes, ByteSpan span,
                      const QByteArray &newLine)
{
    write_whole_bytes_or_report(&w, paths::scores, replace_span(fileBytes, span, newLine));
}

} // namespace

void compute_result(MainWindow &w)
{
    if (w.分数列表->item_count() < 3) {
        w.按钮打分计算->setEnabled(false);
        return;
    }
    w.按钮打分计算->setEnabled(w.数字按钮确定->isEnabled());
    const QStringList scoreTexts = w.分数列表->items();

    // The contestant's line is replaced byte for byte, so the file is kept as bytes.
    const QByteArray fileBytes = rt::read_file_bytes(data_path(paths::scores));
    const ScoreLinePlace place = score_line_place(fileBytes, w.state.current_contestant_index);
    const QString scoreFields = score_fields_text(scoreTexts);
    if (place.fault == ScoreLineFault::none)
        w.打分行缓冲->setText(rt::decode_text(place.start) + scoreFields);

    const ScoreResult result = compute_scores(scoreTexts);
    w.编辑框单个分数->setFocus();
    set_result_labels(w, result_texts(result));

    if (place.fault != ScoreLineFault::none) {
        rt::show_message(&w, score_line_fault_text(place.fault), u"错误"_s);
        return;
    }
    // Fields 1 to 3 go back as the bytes they were; only the rest is new.
    const QString newFields = scoreFields + rt::real32_text(result.final_score) + field_separator
                              + rt::date_time_text(rt::current_date_time());
    store_score_line(w, fileBytes, place.span, place.start + rt::encode_text(newFields));
}

void show_scoring_page(MainWindow &w)
{
    show_stage_page(w, StagePage::Scoring);
    update_keypad_enabled(w);
    w.编辑框单个分数->setFocus();
    load_saved_scores(w);
    show_scoring_header(w);
    fill_judge_name_lists(w);
}

void load_saved_scores(MainWindow &w)
{
    // Only the contestant's line is decoded, however long the file.
    const std::optional<QString> line = list_line(rt::read_file_bytes(data_path(paths::scores)),
                                                  w.state.current_contestant_index);
    clear_score_lists(w);
    if (!line) {
        set_result_labels(w, {});
        return;
    }
    const SavedScores saved = saved_scores(split_fields(*line));
    for (const QString &item : saved.items) {
        w.分数列表->add_item(item);
        w.右屏分数列表->add_item(item);
    }
    set_result_labels(w, saved.labels.value_or(ResultTexts{}));
}

void show_scoring_header(MainWindow &w)
{
    ContestState &state = w.state;
    // No contestant at the index: an empty header and no photo, never "0/".
    const bool hasRecord = load_current_contestant(state);
    set_mirrored_text(w.打分页选手, w.右屏打分页选手,
                      hasRecord ? record_number_text(state.current_contestant_fields,
                                                     state.current_contestant_number)
                                      + u'/' + state.current_contestant_name
                                : QString());
    show_mirrored_picture(w.打分页照片, w.右屏打分页照片,
                          photo_path(paths::contestant_photos, state.current_contestant_photo_file));
    set_step_buttons(w, state.current_contestant_index, state.contestant_count);
}

void fill_judge_name_lists(MainWindow &w)
{
    w.评委姓名列表->clear_items();
    w.右屏评委姓名列表->clear_items();
    for (const QString &line : read_list_lines(paths::judges)) {
        // An empty name keeps its place, so the names stay beside their scores.
        const QString name = JudgeEntry::from_line(line).name;
        w.评委姓名列表->add_item(name);
        w.右屏评委姓名列表->add_item(name);
    }
}
