#pragma once
// The arithmetic of a contestant's result, the score file's lines and the
// ranking, as plain functions over texts and bytes. The handlers of the
// scoring and ranking pages are thin glue over these.
#include "shell/data_files.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Whether a score text has a value that a 32-bit real can hold. A larger one
// would reach the labels and the score file as nonsense.
bool finite_as_real32(const QString &text);

// The result of a contestant's scores, with the arithmetic the stored files
// rely on: the sum is built from the scores' 64-bit values, each partial sum
// rounded to 64 and then 32 bits; the lowest and highest are the 32-bit values.
struct ScoreResult {
    float highest = 0;
    float lowest = 0;
    float final_score = 0;
};
// `scoreTexts` are the items of the score list, at least three.
ScoreResult compute_scores(const QStringList &scoreTexts);

// The texts of the three result labels: highest and lowest as 32-bit texts,
// the final as shown_final_text shows its stored text ("9.17", "9.5", "9").
struct ResultTexts {
    QString highest;
    QString lowest;
    QString final_score;
};
ResultTexts result_texts(const ScoreResult &result);
// A stored final score as the labels and the ranking show it: its text
// rounded to two decimals, halves away from zero. A text that is no plain
// number (a hand-edited file) is first read for its leading number as a
// 32-bit real.
QString shown_final_text(const QString &storedFinal);

// The scores of a scored line: each as its 32-bit text followed by "#".
QString score_fields_text(const QStringList &scoreTexts);

// What a score line holds for the scoring page: the scores for the two lists
// and, from three scores on, the texts of the three labels.
struct SavedScores {
    QStringList items;
    std::optional<ResultTexts> labels;
};
SavedScores saved_scores(const QStringList &lineFields);

QByteArray replace_span(const QByteArray &bytes, ByteSpan span, const QByteArray &replacement);

// Whether `bytes` hold a CR that no LF follows or an LF that no CR precedes:
// line breaks other than the file's CR LF, after which the lines no longer
// stand at their contestants' positions.
bool has_foreign_line_break(QByteArrayView bytes);

// Why a contestant's line of the score file cannot take a result.
enum class ScoreLineFault {
    none,
    unreadable_file,    // missing, empty or unreadable
    foreign_line_break, // a lone CR or LF up to the end of the line
    no_line,            // fewer lines, or a line of fewer than three fields
};
// Line `lineNumber` of the score file's bytes, ready to be replaced: its span
// and its fields 1 to 3 as stored, each followed by "#". The stored bytes are
// copied, not decoded and encoded again, so bytes that are no GBK stay.
struct ScoreLinePlace {
    ScoreLineFault fault = ScoreLineFault::none;
    ByteSpan span;
    QByteArray start;
};
ScoreLinePlace score_line_place(const QByteArray &fileBytes, qsizetype lineNumber);
// The "错误" message for a fault other than none.
QString score_line_fault_text(ScoreLineFault fault);

// One row of the ranking, from one score line: where its texts lie in the
// score file's bytes, and its key.
struct RankingRow {
    ByteSpan name;
    ByteSpan unit;
    ByteSpan final_score; // as stored; empty for an unscored contestant
    double key = 0;
};
RankingRow ranking_row(QByteArrayView scoreBytes, ByteSpan line);
// How many lines of the score file hold a saved result: anything but empty
// fields after the unit, as the ranking reads a line as scored.
qsizetype saved_result_count(QByteArrayView scoreBytes);
// The ranking order of the rows' keys as positions into `keys`: the result of
// bubble passes that swap neighbours when the lower key exceeds the upper by
// more than 1e-7, so nearly equal finals keep their file order.
std::vector<qsizetype> ranking_order(const std::vector<double> &keys);
// The score file ranked: its bytes and one row per score line, in ranking
// order. The texts stay bytes until they are shown.
struct RankedScores {
    QByteArray score_bytes;
    std::vector<RankingRow> rows;
    QByteArrayView bytes(ByteSpan span) const;
};
RankedScores ranked_scores(const QByteArray &scoreBytes);
// The ranking file: "rank#name#unit#final" and CR LF for each row, the texts
// copied as the score file holds them.
QByteArray ranking_file_bytes(const RankedScores &ranked);
