#pragma once
// Text, number and yes/no conversions shared by the whole program.
// Every conversion between file bytes and texts, and between texts and
// numbers, goes through here so that the rules hold in one place:
//  - files are GB18030 (byte-identical with GBK for every GBK character);
//  - numbers use the C locale, never the system's;
//  - a missing line or field reads as the empty text.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace rt {

// Bytes of a data file to text, and back. GB18030 keeps characters outside GBK.
// Every byte sequence that is no character of the encoding decodes as
// undecodable_mark. GB18030 can store that character too (84 31 A4 37, as a
// save of such a text writes it), but no real list or rules text needs it, so
// it is taken as undecodable wherever it comes from.
QString decode_text(const QByteArray &bytes);
QByteArray encode_text(const QString &text);
inline constexpr QChar undecodable_mark = QChar(0xFFFD);
// Whether the text holds undecodable_mark: saving it would store the mark's
// own bytes in place of the bytes it stands for, which are lost.
bool holds_undecodable_mark(const QString &text);

// The bytes without a UTF-8 byte-order mark at their very start, which some
// editors put before a text that is otherwise GBK: it holds no character.
QByteArray without_byte_order_mark(const QByteArray &bytes);

// Split: an empty text gives no items; otherwise every piece, empty ones
// included, so a text ending with the separator ends with an empty piece.
QStringList split_text(const QString &text, const QString &separator);
// The same split on data-file bytes as they are, so that one piece is found
// without decoding the others: for separators such as CR LF and "#", whose
// bytes never occur inside a GBK character, piece k decoded alone reads as
// item k of the decoded text.
struct ByteSpan {
    qsizetype begin = 0; // [begin, end) in the bytes, without the separator
    qsizetype end = 0;
};
std::vector<ByteSpan> split_spans(QByteArrayView bytes, QByteArrayView separator);
// Piece `position` (1-based) alone; none when there is no such piece. With
// `pieceCount` the search goes on to the end and counts the pieces.
std::optional<ByteSpan> span_at(QByteArrayView bytes, QByteArrayView separator,
                                qsizetype position, qsizetype *pieceCount = nullptr);

// Item `position` (1-based) of a split result; the empty text when there is
// no such item. Readers use this so that no line or field past the end is read.
QString item_at(const QStringList &items, qsizetype position);

// Number to text, C locale, plain decimal notation, no exponent, trailing
// zeros and a trailing point removed.
QString integer_text(qint64 value);
QString real32_text(float value);   // at most 7 significant digits
QString real64_text(double value);  // at most 15 significant digits
// integer_text as file bytes, for files built in place: its length, and the
// bytes written at `out`, which has room for them; gives the end.
qsizetype integer_text_size(qint64 value);
char *put_integer_text(char *out, qint64 value);

// Text to number: the leading number of the text, blanks before it skipped.
// An empty text, a text without a number and a non-finite result give 0.
double to_real64(const QString &text);
// The same number from data-file bytes as they are: a number is made of ASCII
// characters alone, and any other character begins with a byte above 0x7F,
// which ends the number, so the bytes give what their decoded text gives.
double to_real64(QByteArrayView fileBytes);
float to_real32(const QString &text);  // to_real64, then to 32 bits; 0 if that overflows
qint32 to_integer(const QString &text); // saturates at the 32-bit limits

// A plain decimal number text (an optional "-", digits, and maybe a point
// with digits) rounded to `decimals` places, halves away from zero, without
// leading or trailing zeros ("9.075" -> "9.08", "9.50" -> "9.5", "-0.001" -> "0");
// none for any other text. The digits of the text are rounded, not the
// nearest binary real to it, which may lie just below the half.
std::optional<QString> rounded_decimal_text(const QString &text, int decimals);
// Projector sizes: "times 1.6, truncated" is n*8/5, "divided by 1.6" is 5s/8.
qint32 times_1_6(qint32 size);
qint32 divided_by_1_6(qint32 size);

// Yes/no text: "真" for yes, "假" for no. Only "真" exactly reads as yes.
QString yes_no_text(bool yes);
bool text_is_yes(const QString &text);

} // namespace rt
