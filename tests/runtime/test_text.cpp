// Codec, split, number texts (also as bytes), text to number, rounding, sizes, yes/no and
// the date-time text.
#include "runtime/clock.h"
#include "runtime/text.h"

#include <QStringDecoder>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

// QTest runs each private slot as a test; a slot whose name ends in _data fills a table, and its
// partner slot runs once per row, reading the row's values with QFETCH.
class TestText : public QObject {
    Q_OBJECT
private slots:
    void codec_bytes_data();
    void codec_bytes();
    void codec_keeps_characters_outside_gbk();
    void codec_marks_invalid_bytes();
    void split_text_data();
    void split_text();
    void item_at_data();
    void item_at();
    void integer_text_as_bytes_data();
    void integer_text_as_bytes();
    void real32_text_data();
    void real32_text();
    void real64_text_data();
    void real64_text();
    void to_real64_data();
    void to_real64();
    void to_real32_data();
    void to_real32();
    void to_integer_data();
    void to_integer();
    void rounded_decimal_text_data();
    void rounded_decimal_text();
    void projector_sizes_data();
    void projector_sizes();
    void yes_no_data();
    void yes_no();
    void date_time_text();
    void clock_override_nests();
};

void TestText::codec_bytes_data()
{
    // Each row must hold in both directions, since codec_bytes checks encoding and decoding apart;
    // the empty row pairs a null QString with an empty QByteArray.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("name with blanks") << u"陈  晖"_s << QByteArray::fromHex("b3c22020eacd");
    QTest::newRow("ideographic space") << u"\u3000"_s << QByteArray::fromHex("a1a1");
    QTest::newRow("full-width punctuation") << u"，“”！"_s << QByteArray::fromHex("a3aca1b0a1b1a3a1");
    QTest::newRow("ascii record line") << u"1#A\r\n"_s << QByteArray("1#A\r\n");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestText::codec_bytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Both calls are compared with the table rather than with each other's output, so the same
    // mistake made in encode and decode cannot pass unseen.
    QCOMPARE(rt::encode_text(text), bytes);
    QCOMPARE(rt::decode_text(bytes), text);
}

void TestText::codec_keeps_characters_outside_gbk()
{
    // Fails at once when Qt offers no GB18030 decoder, before the byte count below could fail for
    // that reason.
    QVERIFY(QStringDecoder("GB18030").isValid());
    // U+20000 lies outside the Basic Multilingual Plane, so in QString it takes a surrogate pair.
    const QString text = u"名\U00020000字"_s;
    const QByteArray bytes = rt::encode_text(text);
    // A '?' in the bytes would mean the character was replaced rather than encoded.
    QVERIFY(!bytes.contains('?'));
    QCOMPARE(bytes.size(), 8); // two GBK characters and one four-byte sequence
    QCOMPARE(rt::decode_text(bytes), text);
}

// The literal is split into "a\xff" and "b\x81" because a hex escape takes every hex digit that
// follows, and 'b' would otherwise join \xff; the length 4 is given because the data is not plain
// text.
void TestText::codec_marks_invalid_bytes()
{
    // Never silently dropped, also not an incomplete character at the very end.
    QCOMPARE(rt::decode_text(QByteArray("a\xff" "b\x81", 4)), u"a\uFFFDb\uFFFD"_s);
}

void TestText::split_text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("items");
    const QString crlf = u"\r\n"_s;
    // An empty text gives no items, yet a text that is only the separator gives two empty items,
    // and a final separator adds one empty item.
    QTest::newRow("empty text") << QString() << crlf << QStringList();
    QTest::newRow("one line") << u"a"_s << crlf << QStringList{u"a"_s};
    QTest::newRow("two lines") << u"a\r\nb"_s << crlf << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("final separator") << u"a\r\n"_s << crlf << QStringList{u"a"_s, QString()};
    QTest::newRow("only separator") << u"\r\n"_s << crlf << QStringList{QString(), QString()};
    // Only the whole separator splits: a lone LF or a CR stays inside its item, as the next row
    // shows with "a\r" and "b\r".
    QTest::newRow("lone LF is no separator") << u"a\nb"_s << crlf << QStringList{u"a\nb"_s};
    QTest::newRow("CR before the separator") << u"a\r\r\nb\r"_s << crlf
                                             << QStringList{u"a\r"_s, u"b\r"_s};
    QTest::newRow("Chinese fields") << u"1#陈  晖#一中"_s << u"#"_s
                                    << QStringList{u"1"_s, u"陈  晖"_s, u"一中"_s};
    // Adjacent and trailing separators each yield an empty field, so "1#A##" has four items.
    QTest::newRow("empty fields") << u"1#A##"_s << u"#"_s
                                  << QStringList{u"1"_s, u"A"_s, QString(), QString()};
}

void TestText::split_text()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QStringList, items);
    QCOMPARE(rt::split_text(text, separator), items);

    // The same split on the encoded bytes, whole and piece by piece.
    const QByteArray bytes = rt::encode_text(text);
    const QByteArray separatorBytes = rt::encode_text(separator);
    // A ByteSpan is the half-open byte range [begin, end), so its length is end minus begin.
    const auto decoded = [&bytes](rt::ByteSpan span) {
        return rt::decode_text(bytes.sliced(span.begin, span.end - span.begin));
    };
    QStringList pieces;
    for (const rt::ByteSpan span : rt::split_spans(bytes, separatorBytes))
        pieces.append(decoded(span));
    QCOMPARE(pieces, items);
    // Positions run from 0 to one past the last item, covering below the range, each item and past
    // the end; for "a\r\nb" that is 0 to 3, with spans only at 1 and 2.
    for (qsizetype position = 0; position <= items.size() + 1; ++position) {
        qsizetype count = -1;
        // span_at reports the item count through the pointer for every position, in range or not,
        // so count must equal items.size() each time.
        const std::optional<rt::ByteSpan> span = rt::span_at(bytes, separatorBytes, position, &count);
        QCOMPARE(count, items.size());
        QCOMPARE(span.has_value(), position >= 1 && position <= items.size());
        QCOMPARE(span ? decoded(*span) : QString(), rt::item_at(items, position));
        // Calling without the count pointer must find the same item.
        QCOMPARE(rt::span_at(bytes, separatorBytes, position).has_value(), span.has_value());
    }
}

void TestText::item_at_data()
{
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<QString>("item");
    // Positions are 1-based; zero, negative and past-the-end positions all give a null QString.
    QTest::newRow("first") << qsizetype(1) << u"a"_s;
    QTest::newRow("last") << qsizetype(2) << u"b"_s;
    QTest::newRow("past the end") << qsizetype(3) << QString();
    QTest::newRow("zero") << qsizetype(0) << QString();
    QTest::newRow("negative") << qsizetype(-1) << QString();
}

void TestText::item_at()
{
    QFETCH(qsizetype, position);
    QFETCH(QString, item);
    QCOMPARE(rt::item_at({u"a"_s, u"b"_s}, position), item);
}

// Files built in place get the bytes of the integer text, and exactly as
// many as the size said: a wrong size would leave a gap or overrun.
void TestText::integer_text_as_bytes_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << qint64(1) << u"1"_s;
    QTest::newRow("nine") << qint64(9) << u"9"_s;
    QTest::newRow("ten") << qint64(10) << u"10"_s;
    QTest::newRow("zero") << qint64(0) << u"0"_s;
    QTest::newRow("negative") << qint64(-50000) << u"-50000"_s;
    // The lowest value cannot be negated within qint64, so this row checks that the sign and all
    // nineteen digits still come out.
    QTest::newRow("highest") << std::numeric_limits<qint64>::max() << u"9223372036854775807"_s;
    QTest::newRow("lowest") << std::numeric_limits<qint64>::min() << u"-9223372036854775808"_s;
}

void TestText::integer_text_as_bytes()
{
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(rt::integer_text(value), text);
    // The buffer is left uninitialised and sized by integer_text_size; put_integer_text must
    // return the pointer just past its last byte, and decoding then checks that each byte was
    // written.
    QByteArray bytes(rt::integer_text_size(value), Qt::Uninitialized);
    QCOMPARE(rt::put_integer_text(bytes.data(), value), bytes.data() + bytes.size());
    QCOMPARE(rt::decode_text(bytes), text);
}

void TestText::real32_text_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    // These rows expect about seven significant digits: 1234567.875f gives "1234568" and
    // 0.20000002f gives "0.2"; numbers are written without an exponent, as 1e20 and 1e-5 show, and
    // infinity, NaN and negative zero all give "0".
    QTest::newRow("half") << 9.5f << u"9.5"_s;
    QTest::newRow("whole") << 10.0f << u"10"_s;
    QTest::newRow("zero") << 0.0f << u"0"_s;
    QTest::newRow("negative zero") << -0.0f << u"0"_s;
    QTest::newRow("negative") << -9.125f << u"-9.125"_s;
    QTest::newRow("third") << 27.5f / 3 << u"9.166667"_s;
    QTest::newRow("0.2") << 0.2f << u"0.2"_s;
    QTest::newRow("artefact 0.20000002") << 0.20000002f << u"0.2"_s;
    QTest::newRow("sum artefact") << 0.1f + 0.2f << u"0.3"_s;
    QTest::newRow("eighth digit rounds") << 1234567.875f << u"1234568"_s;
    QTest::newRow("large") << 1e20f << u"100000000000000000000"_s;
    QTest::newRow("small") << 1e-5f << u"0.00001"_s;
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << u"0"_s;
    QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << u"0"_s;
}

void TestText::real32_text()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(rt::real32_text(value), text);
}

void TestText::real64_text_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // These rows expect fifteen significant digits: 1/3 gives fifteen threes, and
    // 123456789012345678 keeps 123456789012346 with zeros after it.
    QTest::newRow("half") << 9.5 << u"9.5"_s;
    QTest::newRow("whole") << 10.0 << u"10"_s;
    QTest::newRow("negative zero") << -0.0 << u"0"_s;
    QTest::newRow("sum artefact") << 0.1 + 0.2 << u"0.3"_s;
    QTest::newRow("third") << 1.0 / 3 << u"0.333333333333333"_s;
    // Widening keeps the float's binary value, so the text shows digits that real32_text would
    // round away.
    QTest::newRow("widened float") << double(27.5f / 3) << u"9.16666698455811"_s;
    QTest::newRow("sixteenth digit rounds") << 123456789012345678.0 << u"123456789012346000"_s;
    QTest::newRow("large") << 1e20 << u"100000000000000000000"_s;
    QTest::newRow("small") << -1e-5 << u"-0.00001"_s;
    QTest::newRow("infinity") << -std::numeric_limits<double>::infinity() << u"0"_s;
}

void TestText::real64_text()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(rt::real64_text(value), text);
}

void TestText::to_real64_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // Leading blanks are skipped and the longest number at the start is read; the rest, a bare
    // exponent mark or a comma ends it.
    QTest::newRow("decimal") << u"9.5"_s << 9.5;
    QTest::newRow("blanks and rest") << u" \t 42x"_s << 42.0;
    QTest::newRow("minus") << u"-1.5"_s << -1.5;
    QTest::newRow("plus") << u"+3"_s << 3.0;
    QTest::newRow("exponent") << u"1e3"_s << 1000.0;
    QTest::newRow("negative exponent") << u"1E-2"_s << 0.01;
    QTest::newRow("exponent without digits") << u"1e"_s << 1.0;
    QTest::newRow("exponent sign only") << u"2e+"_s << 2.0;
    QTest::newRow("point only") << u"."_s << 0.0;
    QTest::newRow("leading point") << u".5"_s << 0.5;
    QTest::newRow("trailing point") << u"5."_s << 5.0;
    QTest::newRow("number then letters") << u"9.5abc"_s << 9.5;
    QTest::newRow("letters") << u"abc"_s << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("sign only") << u"-"_s << 0.0;
    QTest::newRow("locale comma") << u"1,5"_s << 1.0;
    // Out of range in either direction, the word inf, full-width digits and an ideographic space
    // all give 0.
    QTest::newRow("overflow") << u"1e999"_s << 0.0;
    QTest::newRow("underflow") << u"1e-999"_s << 0.0;
    QTest::newRow("inf word") << u"inf"_s << 0.0;
    QTest::newRow("full-width digit") << u"９"_s << 0.0;
    QTest::newRow("ideographic space") << u"\u30005"_s << 0.0;
}

void TestText::to_real64()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(rt::to_real64(text), value);
}

void TestText::to_real32_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");
    QTest::newRow("decimal") << u"0.2"_s << 0.2f;
    QTest::newRow("largest float") << u"3.4028235e38"_s << std::numeric_limits<float>::max();
    // A text beyond the float range gives 0 for either sign instead of infinity; forty nines is
    // about 1e40, above the float maximum.
    QTest::newRow("beyond float") << u"1e39"_s << 0.0f;
    QTest::newRow("beyond float, negative") << u"-1e39"_s << 0.0f;
    QTest::newRow("forty nines") << QString(40, u'9') << 0.0f;
}

void TestText::to_real32()
{
    QFETCH(QString, text);
    QFETCH(float, value);
    QCOMPARE(rt::to_real32(text), value);
}

void TestText::to_integer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("value");
    QTest::newRow("leading zero") << u"01"_s << 1;
    // The point stops the parse, so 9.5 becomes 9.
    QTest::newRow("decimal") << u"9.5"_s << 9;
    QTest::newRow("blanks and rest") << u"  42x"_s << 42;
    QTest::newRow("signs") << u"-7"_s << -7;
    QTest::newRow("plus") << u"+7"_s << 7;
    // A blank between the sign and the digits gives 0.
    QTest::newRow("blank after sign") << u"- 5"_s << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("letters") << u"x"_s << 0;
    QTest::newRow("largest") << u"2147483647"_s << std::numeric_limits<qint32>::max();
    // Unlike to_real32, integers out of range clamp to the qint32 limits instead of giving 0.
    QTest::newRow("one past largest") << u"2147483648"_s << std::numeric_limits<qint32>::max();
    QTest::newRow("twenty digits") << u"99999999999999999999"_s << std::numeric_limits<qint32>::max();
    QTest::newRow("smallest") << u"-2147483648"_s << std::numeric_limits<qint32>::min();
    QTest::newRow("below smallest") << u"-99999999999"_s << std::numeric_limits<qint32>::min();
}

void TestText::to_integer()
{
    QFETCH(QString, text);
    QFETCH(qint32, value);
    QCOMPARE(rt::to_integer(text), value);
}

void TestText::rounded_decimal_text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    // An empty expected value stands for std::nullopt, since the check maps nullopt to a null
    // QString.
    QTest::addColumn<QString>("rounded"); // empty: not a plain decimal text
    // Rounding works on the decimal digits, half away from zero, so -9.125 becomes -9.13.
    QTest::newRow("half up") << u"9.125"_s << 2 << u"9.13"_s;
    QTest::newRow("half away from zero") << u"-9.125"_s << 2 << u"-9.13"_s;
    QTest::newRow("third") << u"9.166667"_s << 2 << u"9.17"_s;
    // As binary reals these lie just below the half.
    QTest::newRow("9.075") << u"9.075"_s << 2 << u"9.08"_s;
    QTest::newRow("7.875") << u"7.875"_s << 2 << u"7.88"_s;
    QTest::newRow("7.025") << u"7.025"_s << 2 << u"7.03"_s;
    QTest::newRow("9.275") << u"9.275"_s << 2 << u"9.28"_s;
    QTest::newRow("below the half") << u"9.116668"_s << 2 << u"9.12"_s;
    QTest::newRow("just below the half") << u"9.1249999"_s << 2 << u"9.12"_s;
    // Trailing zeros are dropped and a whole result has no point: 8.996 gives "9", and 99.995
    // carries into "100".
    QTest::newRow("trailing zeros") << u"9.50"_s << 2 << u"9.5"_s;
    QTest::newRow("rounds to whole") << u"8.996"_s << 2 << u"9"_s;
    QTest::newRow("carry into a new digit") << u"99.995"_s << 2 << u"100"_s;
    QTest::newRow("leading zeros") << u"007.5"_s << 2 << u"7.5"_s;
    QTest::newRow("whole number") << u"10"_s << 2 << u"10"_s;
    QTest::newRow("fewer places than asked") << u"9.1"_s << 2 << u"9.1"_s;
    // A negative value that rounds to zero loses its sign.
    QTest::newRow("small negative is 0") << u"-0.004"_s << 2 << u"0"_s;
    QTest::newRow("negative zero") << u"-0"_s << 2 << u"0"_s;
    QTest::newRow("whole half") << u"2.5"_s << 0 << u"3"_s;
    QTest::newRow("negative whole half") << u"-0.5"_s << 0 << u"-1"_s;
    // Only an optional minus, digits, and a point with digits on both sides count as plain; every
    // other form yields no value.
    for (const QString &text : {u""_s, u"-"_s, u"9."_s, u".5"_s, u"+9.5"_s, u" 9.5"_s, u"9.5 "_s,
                                u"9.5x"_s, u"1e3"_s, u"9,5"_s, u"--1"_s})
        QTest::newRow(qPrintable(u"not plain: \""_s + text + u'"')) << text << 2 << QString();
}

void TestText::rounded_decimal_text()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, rounded);
    QCOMPARE(rt::rounded_decimal_text(text, decimals).value_or(QString()), rounded);
}

void TestText::projector_sizes_data()
{
    QTest::addColumn<qint32>("size");
    QTest::addColumn<qint32>("times");
    QTest::addColumn<qint32>("divided");
    // Both results are cut toward zero: 12 × 1.6 = 19.2 gives 19, 12 / 1.6 = 7.5 gives 7, and -5 /
    // 1.6 = -3.125 gives -3.
    QTest::newRow("10") << 10 << 16 << 6;
    QTest::newRow("12") << 12 << 19 << 7;
    QTest::newRow("16") << 16 << 25 << 10;
    QTest::newRow("18") << 18 << 28 << 11;
    QTest::newRow("24") << 24 << 38 << 15;
    QTest::newRow("30") << 30 << 48 << 18;
    QTest::newRow("32") << 32 << 51 << 20;
    QTest::newRow("40") << 40 << 64 << 25;
    QTest::newRow("72") << 72 << 115 << 45;
    QTest::newRow("0") << 0 << 0 << 0;
    QTest::newRow("-5") << -5 << -8 << -3;
    // The product clamps to the qint32 maximum, while 2147483647 / 1.6 = 1342177279.375 is cut to
    // 1342177279.
    QTest::newRow("largest") << std::numeric_limits<qint32>::max()
                             << std::numeric_limits<qint32>::max() << 1342177279;
}

void TestText::projector_sizes()
{
    QFETCH(qint32, size);
    QFETCH(qint32, times);
    QFETCH(qint32, divided);
    QCOMPARE(rt::times_1_6(size), times);
    QCOMPARE(rt::divided_by_1_6(size), divided);
}

void TestText::yes_no_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << rt::yes_no_text(true) << true;
    QTest::newRow("no") << rt::yes_no_text(false) << false;
    // Only the exact text of yes_no_text(true) counts as yes; a blank on either side, "1" or empty
    // gives false.
    QTest::newRow("trailing blank") << u"真 "_s << false;
    QTest::newRow("leading blank") << u" 真"_s << false;
    QTest::newRow("one") << u"1"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestText::yes_no()
{
    QFETCH(QString, text);
    QFETCH(bool, yes);
    QCOMPARE(rt::text_is_yes(text), yes);
    QCOMPARE(rt::yes_no_text(true), u"真"_s);
    QCOMPARE(rt::yes_no_text(false), u"假"_s);
}

void TestText::date_time_text()
{
    // This locale writes native digits, so a locale-formatted result would differ from the fixed
    // text below.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt)); // native digits elsewhere
    const QDateTime moment(QDate(2026, 1, 5), QTime(7, 3, 9));
    // Every field is zero-padded to a fixed width in the format yyyy-MM-dd HH:mm:ss.
    QCOMPARE(rt::date_time_text(moment), u"2026-01-05 07:03:09"_s);
    // Restores the C locale so later tests format numbers as before.
    QLocale::setDefault(QLocale::c());
}

void TestText::clock_override_nests()
{
    const QDateTime outer(QDate(2026, 12, 14), QTime(10, 30, 0));
    const QDateTime inner(QDate(2027, 1, 1), QTime(0, 0, 0));
    {
        rt::ClockOverride first([&] { return outer; });
        {
            // The newest override wins while it lives, and its destructor brings back the one
            // before.
            rt::ClockOverride second([&] { return inner; });
            QCOMPARE(rt::current_date_time(), inner);
        }
        QCOMPARE(rt::current_date_time(), outer);
    }
    // Once both overrides are gone, current_date_time follows the system clock, allowing five
    // seconds of drift.
    const QDateTime now = QDateTime::currentDateTime();
    QVERIFY(qAbs(rt::current_date_time().secsTo(now)) < 5);
}

// Builds main with a QCoreApplication and no GUI; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestText)
#include "test_text.moc"
