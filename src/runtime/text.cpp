#include "text.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace rt {

namespace {

// GB18030 is Qt's ICU codec; it reads and writes every GBK character with the
// GBK bytes and still has a code for every other character.
constexpr const char *file_encoding = "GB18030";

bool is_ascii_digit(QChar c) { return c >= u'0' && c <= u'9'; }

bool is_ascii_blank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// Texts are QString, QStringView or QLatin1StringView (file bytes as they are).
template <typename Text>
qsizetype skip_blanks(const Text &text)
{
    qsizetype i = 0;
    while (i < text.size() && is_ascii_blank(QChar(text[i])))
        ++i;
    return i;
}

template <typename Text>
qsizetype skip_digits(const Text &text, qsizetype i)
{
    while (i < text.size() && is_ascii_digit(QChar(text[i])))
        ++i;
    return i;
}

// `value` with `digits` significant digits in plain decimal notation. The
// scientific form gives the rounded digits and the exponent independent of
// the locale; the plain text is rebuilt from them, so no exponent appears.
QString plain_decimal_text(double value, int digits)
{
    if (!std::isfinite(value))
        return u"0"_s;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, digits - 1);
    const std::string scientific(buffer, result.ptr);
    const auto e = scientific.find('e');
    std::string mantissa;
    for (char c : scientific.substr(0, e))
        if (c != '.')
            mantissa += c;
    const int exponent = std::stoi(scientific.substr(e + 1));

    std::string whole, fraction;
    if (exponent >= 0) {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        if (mantissa.size() < wholeDigits)
            mantissa.append(wholeDigits - mantissa.size(), '0');
        whole = mantissa.substr(0, wholeDigits);
        fraction = mantissa.substr(wholeDigits);
    } else {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    }
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (whole == "0" && fraction.empty())
        return u"0"_s; // also for -0 and for values that round to zero
    std::string text = value < 0 ? "-" + whole : whole;
    if (!fraction.empty())
        text += "." + fraction;
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Adds one to a row of decimal digits, carrying to the left.
void add_one(QString &digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return;
        }
        digits[i] = u'0';
    }
    digits.prepend(u'1');
}

// Without the codec every read would give nothing and every write would empty
// its file, so the program stops at once instead.
void require_codec(bool valid)
{
    if (!valid)
        qFatal("The GB18030 text codec is not available: data files can be neither read nor written.");
}

} // namespace

QString decode_text(const QByteArray &bytes)
{
    // The decoder holds back an incomplete character at the end, waiting for
    // more bytes, and would drop it. An LF, which is never part of a
    // character, makes it give that out as a replacement character instead.
    const QByteArray terminated = bytes + '\n';
    QStringDecoder decoder(file_encoding);
    require_codec(decoder.isValid());
    QString text = decoder(terminated);
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

QByteArray encode_text(const QString &text)
{
    QStringEncoder encoder(file_encoding);
    require_codec(encoder.isValid());
    return encoder(text);
}

bool holds_undecodable_mark(const QString &text) { return text.contains(undecodable_mark); }

QByteArray without_byte_order_mark(const QByteArray &bytes)
{
    constexpr QByteArrayView mark("\xEF\xBB\xBF");
    return bytes.startsWith(mark) ? bytes.sliced(mark.size()) : bytes;
}

QStringList split_text(const QString &text, const QString &separator)
{
    if (text.isEmpty())
        return {};
    return text.split(separator, Qt::KeepEmptyParts);
}

namespace {

// Calls `atSeparator(position)` for every occurrence of `separator` in
// `bytes`, in order, while it gives true. The first byte is found with
// memchr, which keeps a file of many lines quick to scan.
template <typename AtSeparator>
void scan_separators(QByteArrayView bytes, QByteArrayView separator, AtSeparator atSeparator)
{
    Q_ASSERT(!separator.isEmpty());
    const char *const data = bytes.data();
    const char *const end = data + bytes.size();
    const qsizetype rest = separator.size() - 1;
    for (const char *at = data;
         (at = static_cast<const char *>(std::memchr(at, separator.front(), std::size_t(end - at))));
         ++at) {
        if (end - at <= rest || std::memcmp(at + 1, separator.data() + 1, std::size_t(rest)) != 0)
            continue;
        if (!atSeparator(at - data))
            return;
        at += rest;
    }
}

} // namespace

std::vector<ByteSpan> split_spans(QByteArrayView bytes, QByteArrayView separator)
{
    std::vector<ByteSpan> pieces;
    if (bytes.isEmpty())
        return pieces;
    qsizetype begin = 0;
    scan_separators(bytes, separator, [&](qsizetype at) {
        pieces.push_back({begin, at});
        begin = at + separator.size();
        return true;
    });
    pieces.push_back({begin, bytes.size()});
    return pieces;
}

std::optional<ByteSpan> span_at(QByteArrayView bytes, QByteArrayView separator,
                                qsizetype position, qsizetype *pieceCount)
{
    if (bytes.isEmpty()) {
        if (pieceCount)
            *pieceCount = 0;
        return std::nullopt;
    }
    qsizetype piece = 1;
    ByteSpan span{0, bytes.size()};
    scan_separators(bytes, separator, [&](qsizetype at) {
        if (piece == position)
            span.end = at;
        else if (piece < position)
            span.begin = at + separator.size();
        ++piece;
        return pieceCount || piece <= position;
    });
    if (pieceCount)
        *pieceCount = piece;
    if (position < 1 || piece < position)
        return std::nullopt;
    return span;
}

QString item_at(const QStringList &items, qsizetype position)
{
    if (position < 1 || position > items.size())
        return {};
    return items.at(position - 1);
}

QString integer_text(qint64 value) { return QString::number(value); }

qsizetype integer_text_size(qint64 value)
{
    // The magnitude as unsigned: the lowest value has none as a qint64.
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    qsizetype size = value < 0 ? 2 : 1;
    for (; magnitude >= 10; magnitude /= 10)
        ++size;
    return size;
}

char *put_integer_text(char *out, qint64 value)
{
    return std::to_chars(out, out + integer_text_size(value), value).ptr;
}

QString real32_text(float value) { return plain_decimal_text(value, 7); }

QString real64_text(double value) { return plain_decimal_text(value, 15); }

namespace {

// The leading number of `text`: the longest prefix of the form [sign] digits
// [. digits] [e [sign] digits] with at least one digit before the exponent.
// Only ASCII characters take part, so a text and the file bytes it was decoded
// from give the same number.
template <typename Text>
double leading_real(Text text)
{
    const auto at = [&text](qsizetype i) { return QChar(text[i]); };
    qsizetype i = skip_blanks(text);
    bool negative = false;
    if (i < text.size() && (at(i) == u'+' || at(i) == u'-'))
        negative = at(i++) == u'-';
    const qsizetype begin = i;
    i = skip_digits(text, i);
    qsizetype mantissaDigits = i - begin;
    if (i < text.size() && at(i) == u'.') {
        const qsizetype afterPoint = i + 1;
        i = skip_digits(text, afterPoint);
        mantissaDigits += i - afterPoint;
    }
    if (mantissaDigits == 0)
        return 0;
    if (i < text.size() && (at(i) == u'e' || at(i) == u'E')) {
        qsizetype j = i + 1;
        if (j < text.size() && (at(j) == u'+' || at(j) == u'-'))
            ++j;
        const qsizetype exponentEnd = skip_digits(text, j);
        if (exponentEnd > j)
            i = exponentEnd;
    }

    // from_chars takes no leading "+", so the sign is applied afterwards.
    std::string number;
    number.reserve(std::size_t(i - begin));
    for (qsizetype k = begin; k < i; ++k)
        number += char(at(k).unicode());
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0; // out of range: overflow, or an underflow that is as good as 0
    return negative ? -value : value;
}

} // namespace

double to_real64(const QString &text) { return leading_real(QStringView(text)); }

double to_real64(QByteArrayView fileBytes) { return leading_real(QLatin1StringView(fileBytes)); }

float to_real32(const QString &text)
{
    const double value = to_real64(text);
    // From here on the nearest float would be infinite (round to nearest even).
    if (std::fabs(value) >= 0x1.ffffffp127)
        return 0;
    return static_cast<float>(value);
}

qint32 to_integer(const QString &text)
{
    constexpr qint64 lowest = std::numeric_limits<qint32>::min();
    constexpr qint64 highest = std::numeric_limits<qint32>::max();
    qsizetype i = skip_blanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    qint64 magnitude = 0;
    for (; i < text.size() && is_ascii_digit(text[i]); ++i) {
        // Beyond the 32-bit range further digits cannot change the result.
        if (magnitude <= highest + 1)
            magnitude = magnitude * 10 + (text[i].unicode() - u'0');
    }
    const qint64 value = negative ? -magnitude : magnitude;
    return static_cast<qint32>(std::clamp(value, lowest, highest));
}

std::optional<QString> rounded_decimal_text(const QString &text, int decimals)
{
    const bool negative = text.startsWith(u'-');
    const qsizetype wholeBegin = negative ? 1 : 0;
    const qsizetype wholeEnd = skip_digits(text, wholeBegin);
    const bool hasPoint = wholeEnd < text.size() && text[wholeEnd] == u'.';
    const qsizetype end = hasPoint ? skip_digits(text, wholeEnd + 1) : wholeEnd;
    if (wholeEnd == wholeBegin || end != text.size() || (hasPoint && end == wholeEnd + 1))
        return std::nullopt;

    // The whole part and the kept places as one row of digits, so that the
    // carry of rounding up runs through both.
    const QString fraction = hasPoint ? text.sliced(wholeEnd + 1) : QString();
    QString digits = text.sliced(wholeBegin, wholeEnd - wholeBegin)
                     + fraction.left(decimals).leftJustified(decimals, u'0');
    if (fraction.size() > decimals && fraction[decimals] >= u'5')
        add_one(digits);

    QString whole = digits.first(digits.size() - decimals);
    QString places = digits.last(decimals);
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    while (places.endsWith(u'0'))
        places.chop(1);
    if (whole == u"0"_s && places.isEmpty())
        return u"0"_s; // no "-0"
    QString rounded = negative ? QString(u'-' + whole) : whole;
    if (!places.isEmpty())
        rounded += u'.' + places;
    return rounded;
}

qint32 times_1_6(qint32 size)
{
    const qint64 result = static_cast<qint64>(size) * 8 / 5;
    return static_cast<qint32>(std::clamp<qint64>(result, std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max()));
}

qint32 divided_by_1_6(qint32 size)
{
    return static_cast<qint32>(static_cast<qint64>(size) * 5 / 8);
}

QString yes_no_text(bool yes) { return yes ? u"真"_s : u"假"_s; }

bool text_is_yes(const QString &text) { return text == u"真"_s; }

} // namespace rt
