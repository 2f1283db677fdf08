#include "shell/contest_state.h"

#include "runtime/text.h"
#include "shell/data_files.h"

void init_contest_state(ContestState &state)
{
    state = ContestState{};
}

bool load_current_contestant(ContestState &state)
{
    state.contestant_lines = read_list_lines(paths::contestants);
    state.contestant_count = qint32(state.contestant_lines.size());
    const qsizetype index = state.current_contestant_index;
    const bool exists = index >= 1 && index <= state.contestant_lines.size();
    state.current_contestant_fields = exists ? split_fields(state.contestant_lines.at(index - 1))
                                             : QStringList{};
    const ContestantEntry entry = ContestantEntry::from_line(
        exists ? state.contestant_lines.at(index - 1) : QString{});
    state.current_contestant_number = rt::to_integer(entry.number);
    state.current_contestant_name = entry.name;
    state.current_contestant_unit = entry.unit;
    state.current_contestant_topic = entry.topic;
    state.current_contestant_photo_file = entry.photo_file;
    return !state.current_contestant_fields.isEmpty();
}

QString record_number_text(const QStringList &recordFields, qint32 number)
{
    return recordFields.isEmpty() ? QString() : rt::integer_text(number);
}

void free_contest_state(ContestState &state)
{
    // Lists and texts release their storage with the record; nothing is saved at exit.
    state = ContestState{};
}
