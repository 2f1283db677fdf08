#include "scoring/score_file.h"

#include "runtime/text.h"
#include "shell/data_files.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// The largest integer part, in digits, that can still be finite as a 32-bit
// real (its limit is about 3.4e38).
constexpr qsizetype real32_integer_digits = 39;

// Digits of the leading whole number of `text`, leading zeros not counted.
qsizetype integer_digit_count(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u'0')
        ++i;
    const qsizetype first = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    return i - first;
}

// Fields 1 to 3 of a line's bytes, each followed by "#"; none when the line
// has fewer than three fields. "#" never occurs inside a GBK character.
std::optional<QByteArray> line_start_bytes(const QByteArray &line)
{
    qsizetype separator = -1;
    for (int field = 1; field <= 3; ++field) {
        const qsizetype next = line.indexOf('#', separator + 1);
        if (next < 0)
            return field == 3 ? std::optional<QByteArray>(line + '#') : std::nullopt;
        separator = next;
    }
    return line.first(separator + 1);
}

// A row changes places with the row above it when its key exceeds the upper
// row's key by more than 1e-7.
bool swaps(double upperKey, double lowerKey)
{
    return upperKey - lowerKey < -1e-7;
}

// Whether every two different keys lie farther apart than the tolerance. Then
// a swap happens exactly when the lower key is the greater (the difference of
// two reals only grows with their distance), and the bubble passes give the
// stable descending order.
bool tolerance_never_decides(std::vector<double> keys)
{
    std::sort(keys.begin(), keys.end());
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (keys[i - 1] != keys[i] && !swaps(keys[i - 1], keys[i]))
            return false;
    return true;
}

// The passes themselves, each over every neighbour pair; a pass without a
// swap leaves nothing for the later passes to do.
std::vector<qsizetype> bubble_order(const std::vector<double> &keys)
{
    std::vector<std::pair<double, qsizetype>> rows;
    rows.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        rows.emplace_back(keys[i], qsizetype(i));
    for (std::size_t pass = 1; pass < rows.size(); ++pass) {
        bool swapped = false;
        for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
            if (swaps(rows[k].first, rows[k + 1].first)) {
                std::swap(rows[k], rows[k + 1]);
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
    std::vector<qsizetype> order;
    order.reserve(rows.size());
    for (const auto &row : rows)
        order.push_back(row.second);
    return order;
}

} // namespace

bool finite_as_real32(const QString &text)
{
    // A number too large even for a 64-bit real reads as 0, so the length of
    // its whole part decides before any conversion.
    if (integer_digit_count(text) > real32_integer_digits)
        return false;
    return std::abs(rt::to_real64(text)) <= double(std::numeric_limits<float>::max());
}

ScoreResult compute_scores(const QStringList &scoreTexts)
{
    std::vector<float> scores;
    scores.reserve(std::size_t(scoreTexts.size()));
    for (const QString &text : scoreTexts)
        scores.push_back(float(rt::to_real64(text)));
    std::sort(scores.begin(), scores.end());

    float sum = 0;
    for (const QString &text : scoreTexts)
        sum = float(double(sum) + rt::to_real64(text));
    const double numerator = double(sum) - double(scores.front()) - double(scores.back());
    const double denominator = double(scoreTexts.size()) - 2.0;
    return {scores.back(), scores.front(), float(numerator / denominator)};
}

ResultTexts result_texts(const ScoreResult &result)
{
    return {rt::real32_text(result.highest), rt::real32_text(result.lowest),
            shown_final_text(rt::real32_text(result.final_score))};
}

QString shown_final_text(const QString &storedFinal)
{
    if (const std::optional<QString> shown = rt::rounded_decimal_text(storedFinal, 2))
        return *shown;
    return rt::rounded_decimal_text(rt::real32_text(rt::to_real32(storedFinal)), 2).value();
}

QString score_fields_text(const QStringList &scoreTexts)
{
    QString fields;
    for (const QString &text : scoreTexts)
        fields += rt::real32_text(float(rt::to_real64(text))) + field_separator;
    return fields;
}

SavedScores saved_scores(const QStringList &lineFields)
{
    // Fields 4 to n-1 are the scores and the final; the last item put in is
    // the final and goes again.
    const qsizetype n = lineFields.size();
    SavedScores saved;
    for (qsizetype field = 4; field <= n - 1; ++field) {
        const QString &text = lineFields.at(field - 1);
        if (!text.isEmpty())
            saved.items.append(rt::real64_text(rt::to_real64(text)));
    }
    if (!saved.items.isEmpty())
        saved.items.removeLast();
    if (saved.items.size() < 3)
        return saved;

    // The labels come from the fields, not the items: fields 4 to n-2.
    std::vector<float> scores;
    for (qsizetype field = 4; field <= n - 2; ++field)
        scores.push_back(rt::to_real32(lineFields.at(field - 1)));
    std::sort(scores.begin(), scores.end());
    saved.labels = ResultTexts{rt::real32_text(scores.back()), rt::real32_text(scores.front()),
                               shown_final_text(lineFields.at(n - 2))};
    return saved;
}

std::optional<ByteSpan> line_span(const QByteArray &bytes, qsizetype lineNumber)
{
    if (bytes.isEmpty() || lineNumber < 1)
        return std::nullopt;
    const QByteArrayView lineBreak("\r\n");
    qsizetype begin = 0;
    for (qsizetype line = 1; line < lineNumber; ++line) {
        const qsizetype next = bytes.indexOf(lineBreak, begin);
        if (next < 0)
            return std::nullopt;
        begin = next + lineBreak.size();
    }
    const qsizetype end = bytes.indexOf(lineBreak, begin);
    return ByteSpan{begin, end < 0 ? bytes.size() : end};
}

QByteArray replace_span(const QByteArray &bytes, ByteSpan span, const QByteArray &replacement)
{
    return bytes.left(span.begin) + replacement + bytes.mid(span.end);
}

bool has_foreign_line_break(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return true;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return true;
    }
    return false;
}

ScoreLinePlace score_line_place(const QByteArray &fileBytes, qsizetype lineNumber)
{
    if (fileBytes.isEmpty())
        return {ScoreLineFault::unreadable_file};
    // A foreign line break before the line shifts the numbering, so the line
    // found would be another contestant's; one inside it spans several
    // contestants. Without the line, one anywhere may be why it is missing.
    const std::optional<ByteSpan> span = line_span(fileBytes, lineNumber);
    if (has_foreign_line_break(QByteArrayView(fileBytes).first(span ? span->end : fileBytes.size())))
        return {ScoreLineFault::foreign_line_break};
    const std::optional<QByteArray> start =
        span ? line_start_bytes(fileBytes.sliced(span->begin, span->end - span->begin))
             : std::nullopt;
    if (!start)
        return {ScoreLineFault::no_line};
    return {ScoreLineFault::none, *span, *start};
}

QString score_line_fault_text(ScoreLineFault fault)
{
    switch (fault) {
    case ScoreLineFault::unreadable_file:
        return u"打分文件不存在、为空或无法读取，成绩未能保存！\n"_s + data_path(paths::scores);
    case ScoreLineFault::foreign_line_break:
        return u"打分文件中有单独的 CR 或 LF 换行符，此后的行与选手对应不上：这些选手的成绩"
               u"无法保存，名次也可能不准。请把该文件的换行全部改为 CR LF。\n"_s
               + data_path(paths::scores);
    case ScoreLineFault::no_line:
        // Saving the contestant list writes the file anew with every line unscored.
        return u"打分文件中没有该选手的记录，成绩未能保存！在“选手设置”中保存选手名单可重建"
               u"打分文件，但已存的成绩会全部清空。"_s;
    case ScoreLineFault::none:
        break;
    }
    return {};
}

RankingRow ranking_row(const QString &scoreLine)
{
    const QStringList fields = split_fields(scoreLine);
    // The unscored form has nothing but empty fields after the unit.
    const bool scored = std::any_of(fields.cbegin() + std::min<qsizetype>(3, fields.size()),
                                    fields.cend(), [](const QString &f) { return !f.isEmpty(); });
    const QString finalScore = scored ? rt::item_at(fields, fields.size() - 1) : QString();
    return {rt::item_at(fields, 2), rt::item_at(fields, 3), finalScore, rt::to_real64(finalScore)};
}

QStringList ranking_score_lines(const QString &scoreText)
{
    QStringList lines = rt::split_text(scoreText, line_break);
    // The empty piece after a final CR LF is no contestant.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

std::vector<qsizetype> ranking_order(const std::vector<double> &keys)
{
    if (!tolerance_never_decides(keys))
        return bubble_order(keys);
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[a] > keys[b]; });
    return order;
}

std::vector<RankingRow> ranked_rows(const QStringList &scoreLines)
{
    std::vector<RankingRow> rows;
    std::vector<double> keys;
    rows.reserve(std::size_t(scoreLines.size()));
    keys.reserve(std::size_t(scoreLines.size()));
    for (const QString &line : scoreLines) {
        rows.push_back(ranking_row(line));
        keys.push_back(rows.back().key);
    }
    std::vector<RankingRow> ranked;
    ranked.reserve(rows.size());
    for (qsizetype position : ranking_order(keys))
        ranked.push_back(std::move(rows[std::size_t(position)]));
    return ranked;
}

QString ranking_text(const std::vector<RankingRow> &rankedRows)
{
    QString text;
    for (std::size_t i = 0; i < rankedRows.size(); ++i) {
        const RankingRow &row = rankedRows[i];
        text += rt::integer_text(qint64(i) + 1) + field_separator + row.name + field_separator
                + row.unit + field_separator + row.final_score + line_break;
    }
    return text;
}
