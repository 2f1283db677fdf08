#include "scoring/score_file.h"

#include "runtime/text.h"
#include "shell/data_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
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
// has fewer than three fields.
std::optional<QByteArray> line_start_bytes(const QByteArray &line)
{
    const std::optional<ByteSpan> third = rt::span_at(line, field_separator_bytes, 3);
    if (!third)
        return std::nullopt;
    return line.first(third->end) + field_separator_bytes;
}

// A row changes places with the row above it when its key exceeds the upper
// row's key by more than 1e-7.
bool swaps(double upperKey, double lowerKey)
{
    return upperKey - lowerKey < -1e-7;
}

// The passes over the rows of one run, given by their positions: the rows
// are put back in file order and passed over until a pass swaps nothing, after
// which further passes would change nothing.
void order_run_by_passes(std::vector<qsizetype>::iterator begin,
                         std::vector<qsizetype>::iterator end, const std::vector<double> &keys)
{
    std::sort(begin, end);
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (auto row = begin; row + 1 != end; ++row) {
            if (swaps(keys[std::size_t(*row)], keys[std::size_t(*(row + 1))])) {
                std::iter_swap(row, row + 1);
                swapped = true;
            }
        }
    }
}

// The unscored form has nothing but empty fields after the unit.
bool holds_result(QByteArrayView afterUnit)
{
    return !std::all_of(afterUnit.begin(), afterUnit.end(), [](char c) { return c == '#'; });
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

QByteArray replace_span(const QByteArray &bytes, ByteSpan span, const QByteArray &replacement)
{
    return bytes.left(span.begin) + replacement + bytes.mid(span.end);
}

bool has_foreign_line_break(QByteArrayView bytes)
{
    // Every LF must follow a CR; then each CR LF holds one CR, so a lone CR is
    // left exactly when there are more CRs than LFs. The LFs are found with
    // memchr and the CRs counted in one pass: a byte loop costs several times
    // as much on a large score file.
    const char *const begin = bytes.data();
    const char *const end = begin + bytes.size();
    qsizetype lineFeeds = 0;
    for (const char *at = begin; at < end; ++at, ++lineFeeds) {
        at = static_cast<const char *>(std::memchr(at, '\n', std::size_t(end - at)));
        if (!at)
            break;
        if (at == begin || at[-1] != '\r')
            return true;
    }
    return std::count(begin, end, '\r') != lineFeeds;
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

RankingRow ranking_row(QByteArrayView scoreBytes, ByteSpan line)
{
    const QByteArrayView text = scoreBytes.sliced(line.begin, line.end - line.begin);
    // Field k (1-based) ends at the k-th "#" or at the end of the line.
    std::array<qsizetype, 3> hashes{};
    qsizetype found = 0;
    for (qsizetype from = 0; found < 3; ++found) {
        const qsizetype hash = text.indexOf('#', from);
        if (hash < 0)
            break;
        hashes[std::size_t(found)] = hash;
        from = hash + 1;
    }
    const auto field = [&](qsizetype k) -> ByteSpan {
        if (k > found + 1)
            return {line.end, line.end};
        const qsizetype begin = k == 1 ? 0 : hashes[std::size_t(k - 2)] + 1;
        const qsizetype end = k <= found ? hashes[std::size_t(k - 1)] : text.size();
        return {line.begin + begin, line.begin + end};
    };
    RankingRow row{field(2), field(3), {line.end, line.end}, 0};
    // A scored line has its final as the next-to-last field.
    const QByteArrayView afterUnit = found == 3 ? text.sliced(hashes[2] + 1) : QByteArrayView();
    if (holds_result(afterUnit)) {
        const qsizetype last = text.lastIndexOf('#');
        const qsizetype beforeLast = text.lastIndexOf('#', last - 1);
        row.final_score = {line.begin + beforeLast + 1, line.begin + last};
        row.key = rt::to_real64(text.sliced(beforeLast + 1, last - beforeLast - 1));
    }
    return row;
}

qsizetype saved_result_count(QByteArrayView scoreBytes)
{
    qsizetype count = 0;
    for (const ByteSpan line : line_spans(scoreBytes)) {
        const QByteArrayView text = scoreBytes.sliced(line.begin, line.end - line.begin);
        const std::optional<ByteSpan> unit = rt::span_at(text, field_separator_bytes, 3);
        if (unit && unit->end < text.size() && holds_result(text.sliced(unit->end + 1)))
            ++count;
    }
    return count;
}

std::vector<qsizetype> ranking_order(const std::vector<double> &keys)
{
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[a] > keys[b]; });
    // A run is a stretch of the sorted keys each within the tolerance of the
    // next. Keys of different runs lie farther apart than the tolerance (the
    // difference of two reals only grows with their distance), so the higher
    // one always moves above the lower and the runs end in value order. Rows
    // of other runs only pass through a run's rows, so inside a run the passes
    // over its rows alone, in file order, give the order that the passes over
    // all rows give. Runs of equal keys keep file order as sorted.
    for (std::size_t begin = 0; begin < order.size();) {
        std::size_t end = begin + 1;
        while (end < order.size() && !swaps(keys[order[end]], keys[order[end - 1]]))
            ++end;
        if (keys[order[begin]] != keys[order[end - 1]])
            order_run_by_passes(order.begin() + qsizetype(begin), order.begin() + qsizetype(end), keys);
        begin = end;
    }
    return order;
}

QByteArrayView RankedScores::bytes(ByteSpan span) const
{
    return QByteArrayView(score_bytes).sliced(span.begin, span.end - span.begin);
}

RankedScores ranked_scores(const QByteArray &scoreBytes)
{
    std::vector<ByteSpan> lines = line_spans(scoreBytes);
    // The empty piece after a final CR LF is no contestant.
    if (!lines.empty() && lines.back().begin == lines.back().end)
        lines.pop_back();
    std::vector<RankingRow> rows;
    std::vector<double> keys;
    rows.reserve(lines.size());
    keys.reserve(lines.size());
    for (const ByteSpan line : lines) {
        rows.push_back(ranking_row(scoreBytes, line));
        keys.push_back(rows.back().key);
    }
    RankedScores ranked{scoreBytes, {}};
    ranked.rows.reserve(rows.size());
    for (qsizetype position : ranking_order(keys))
        ranked.rows.push_back(rows[std::size_t(position)]);
    return ranked;
}

QByteArray ranking_file_bytes(const RankedScores &ranked)
{
    // Sized once and filled in place: 50,000 rows of growing appends cost
    // several times the copying itself.
    qsizetype size = 0;
    for (std::size_t i = 0; i < ranked.rows.size(); ++i) {
        const RankingRow &row = ranked.rows[i];
        size += rt::integer_text_size(qint64(i) + 1) + 5 + (row.name.end - row.name.begin)
                + (row.unit.end - row.unit.begin) + (row.final_score.end - row.final_score.begin);
    }
    QByteArray bytes(size, Qt::Uninitialized);
    char *out = bytes.data();
    const auto put = [&out](QByteArrayView text) {
        std::memcpy(out, text.data(), std::size_t(text.size()));
        out += text.size();
    };
    for (std::size_t i = 0; i < ranked.rows.size(); ++i) {
        const RankingRow &row = ranked.rows[i];
        out = rt::put_integer_text(out, qint64(i) + 1);
        *out++ = '#';
        put(ranked.bytes(row.name));
        *out++ = '#';
        put(ranked.bytes(row.unit));
        *out++ = '#';
        put(ranked.bytes(row.final_score));
        put("\r\n");
    }
    return bytes;
}
