/*
 * Resets the program-wide record, and refills its current-contestant fields from the contestant
 * list. Only the line at current_contestant_index is decoded, while every line is counted.
 * record_number_text turns a parsed number back into the text the pages show.
 */
#include "shell/contest_state.h"

#include "runtime/text.h"
#include "shell/data_files.h"

void init_contest_state(ContestState &state)
{
    state = ContestState{};
}

bool load_current_contestant(ContestState &state)
{
    // Only the current line is decoded; the others are only counted.
    const QByteArray bytes = read_text_file_bytes(data_path(paths::contestants));
    qsizetype lineCount = 0;
    const QString line =
        list_line(bytes, state.current_contestant_index, &lineCount).value_or(QString());
    state.contestant_count = qint32(lineCount);
    state.current_contestant_fields = split_fields(line);
    const ContestantEntry entry = ContestantEntry::from_line(line);
    state.current_contestant_number = rt::to_integer(entry.number);
    state.current_contestant_name = entry.name;
    state.current_contestant_unit = entry.unit;
    state.current_contestant_topic = entry.topic;
    state.current_contestant_photo_file = entry.photo_file;
    // The result depends on the fields alone: a line that splits into no fields counts as no
    // record, even when contestant_count is not zero.
    return !state.current_contestant_fields.isEmpty();
}

QString record_number_text(const QStringList &recordFields, qint32 number)
{
    return recordFields.isEmpty() ? QString() : rt::integer_text(number);
}
