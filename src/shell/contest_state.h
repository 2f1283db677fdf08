#pragma once
// The one program-wide record. Every handler reads and writes it directly on
// the GUI thread; files hold everything that must last.
#include <QColor>
#include <QString>
#include <QStringList>

struct ContestState {
    QStringList judge_lines;             // lines of \data\评委.txt
    qint32 judge_count = 0;
    QStringList current_judge_fields;
    qint32 judge_card_index = 0;         // 1-based after start-up
    qint32 current_judge_number = 0;
    QString current_judge_name;
    QString current_judge_title;
    QString current_judge_photo_file;
    QString theme_folder;                // "\skin\蓝\" etc., empty until a theme is recognised
    QColor theme_text_colour = QColor(0, 0, 0);
    qint32 contestant_count = 0;         // lines of \data\选手.txt
    QStringList current_contestant_fields;
    qint32 current_contestant_index = 0; // 1-based after start-up
    qint32 current_contestant_number = 0;
    QString current_contestant_name;
    QString current_contestant_unit;
    QString current_contestant_topic;
    QString current_contestant_photo_file;
    qint32 stopwatch_seconds = 0;
    qint32 stopwatch_minutes = 0;
    qint32 overview_index = 0;           // 1-based after start-up
    qint32 overview_count = 0;
};

// Gives the record its start values: empty lists and texts, zero numbers.
void init_contest_state(ContestState &state);

// Reads \data\选手.txt anew, counts its lines into contestant_count and takes
// the line at current_contestant_index into current_contestant_fields and the
// five current_contestant_* fields. With no line at the index (or an empty
// one) every record field is emptied. Gives whether there is a record. Shared
// by the contestant page and the scoring page, which must always agree.
bool load_current_contestant(ContestState &state);

// A record's number as the pages show it: the text of its integer value
// ("01" shows "1"), or nothing when there is no record, never "0".
QString record_number_text(const QStringList &recordFields, qint32 number);
