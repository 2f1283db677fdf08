// The INI reader and writer on bytes, and on files.
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/text.h"
#include "support/real_faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Every expected byte string below is built through rt::encode_text, so each comparison checks the
// writer's output byte for byte, line breaks included.
QByteArray gbk(const QString &text) { return rt::encode_text(text); }

// Reads raw bytes with QFile and not through rt, so a check never depends on the code it tests. A
// missing or unopenable file gives empty bytes, the same as an empty file.
QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Most rows address this section and key, and with_value writes only this pair.
const QString info = u"比赛信息"_s;
const QString title = u"比赛名称"_s;
// 0xFF is never a byte of a GBK or GB18030 character.
const QByteArray invalid_line("\xff\xfe=\x81\r\n");
} // namespace

class TestIni : public QObject {
    Q_OBJECT
private slots:
    void value_data();
    void value();
    void with_value_data();
    void with_value();
    void byte_order_mark_and_line_breaks_data();
    void byte_order_mark_and_line_breaks();
    void other_form_data();
    void other_form();
    void write_then_read_file();
    void missing_folder_fails();
    void injected_failure_keeps_old_bytes();
    void full_disk_keeps_old_settings();
    void unreadable_file_is_not_replaced();
};

// Each row names one line of the fixed content in value(). Together they show that ASCII blanks
// and tabs are trimmed, lines starting with ; or # are skipped, and a line that does not decode
// stops nothing.
void TestIni::value_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("value with = inside") << info << title << u"第一届 = 决赛"_s;
    QTest::newRow("blank after yes") << info << u"显示评委姓名"_s << u"真"_s;
    QTest::newRow("empty value") << info << u"主办单位"_s << QString();
    QTest::newRow("blanks and tabs around key and value") << info << u"是否计时"_s << u"真"_s;
    // U+3000 is not trimmed like an ASCII blank, so it stays in the value.
    QTest::newRow("full-width blank is part of the value") << info << u"封面显示主办单位"_s << u"真　"_s;
    // The key exists, but only in a second [比赛信息] header further down. An empty result means only
    // the first section of a name is searched.
    QTest::newRow("missing key") << info << u"自定义封面"_s << QString();
    QTest::newRow("key of another section") << info << u"界面风格"_s << QString();
    QTest::newRow("key in a comment") << info << u"排名字号"_s << QString();
    QTest::newRow("line before any section") << info << u"before"_s << QString();
    // [字号] appears only inside a comment, so no section of that name exists, and 副标题字号 below it
    // still belongs to [比赛信息].
    QTest::newRow("missing section") << u"字号"_s << u"主标题字号"_s << QString();
    QTest::newRow("header in a comment") << u"字号"_s << u"副标题字号"_s << QString();
    // The header " [ 界面风格 ]\t " matches after trimming both around and inside the brackets, on
    // LF-only lines.
    QTest::newRow("LF line ends, blanks around the header") << u"界面风格"_s << u"界面风格"_s << u"蓝"_s;
    // The key appears twice and the first line wins, so the expected value is 真 and not 假.
    QTest::newRow("first line of a key") << u"启动提示"_s << u"启动提示"_s << u"真"_s;
    QTest::newRow("last line without line break") << u"规则字号"_s << u"规则字号"_s << u"32"_s;
}

void TestIni::value()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    // Mostly CRLF lines, with an LF-only block and a last line without a break. invalid_line is
    // spliced in raw, after the 主办单位 line, so it never passes through the encoder.
    const QByteArray content = gbk(u"before=x\r\n"
                                   "[比赛信息]\r\n"
                                   "比赛名称=第一届 = 决赛\r\n"
                                   "显示评委姓名=真 \r\n"
                                   "主办单位=\r\n"_s)
        + invalid_line
        + gbk(u" \t是否计时 \t= \t真\t \r\n"
              "封面显示主办单位=真　\r\n"
              "; 排名字号=14\r\n"
              "# [字号]\r\n"
              "副标题字号=24\r\n"
              "\r\n"
              " [ 界面风格 ]\t \n"
              "界面风格=蓝\n"
              "[比赛信息]\r\n"
              "自定义封面=真\r\n"
              "[启动提示]\r\n"
              "启动提示=真\r\n"
              "启动提示=假\r\n"
              "[规则字号]\r\n"
              "规则字号=32"_s);
    QCOMPARE(rt::ini_value(content, section, key), value);
}

// Each row gives the bytes before and after writing 比赛名称 into [比赛信息]. next repeats the key under
// another section, so a write that spills past its section shows up.
void TestIni::with_value_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    const QByteArray next = gbk(u"[字号]\r\n比赛名称=other\r\n"_s);

    // invalid_line survives unchanged, so the writer keeps the untouched bytes as they are instead
    // of decoding and re-encoding the whole file.
    QTest::newRow("in place, other bytes kept")
        << gbk(u"[比赛信息]\r\n"_s) + invalid_line + gbk(u"比赛名称=旧\r\n主办单位=x\r\n"_s) + next
        << u"新名称"_s
        << gbk(u"[比赛信息]\r\n"_s) + invalid_line + gbk(u"比赛名称=新名称\r\n主办单位=x\r\n"_s) + next;
    QTest::newRow("in place, LF kept")
        << gbk(u"[比赛信息]\n比赛名称=旧\n主办单位=x"_s) << u"v"_s
        << gbk(u"[比赛信息]\n比赛名称=v\n主办单位=x"_s);
    QTest::newRow("in place, no line break at the end")
        << gbk(u"[比赛信息]\r\n比赛名称="_s) << u"v"_s << gbk(u"[比赛信息]\r\n比赛名称=v"_s);
    // A new key goes after the section's last key line, ahead of the blank lines that separate it
    // from the next header.
    QTest::newRow("new key before the blank lines and the next section")
        << gbk(u"[比赛信息]\r\n主办单位=x\r\n\r\n"_s) + next << u"v"_s
        << gbk(u"[比赛信息]\r\n主办单位=x\r\n比赛名称=v\r\n\r\n"_s) + next;
    QTest::newRow("new key in an empty section")
        << gbk(u"[比赛信息]\r\n"_s) + next << u"v"_s << gbk(u"[比赛信息]\r\n比赛名称=v\r\n"_s) + next;
    // A missing final break is completed with CRLF before the new line is added.
    QTest::newRow("new key after a last line without line break")
        << gbk(u"[比赛信息]\r\n主办单位=x"_s) << u"v"_s
        << gbk(u"[比赛信息]\r\n主办单位=x\r\n比赛名称=v\r\n"_s);
    // The key exists only in the second [比赛信息], yet the write goes to the first, matching the
    // reader.
    QTest::newRow("new key in the first of two sections")
        << gbk(u"[比赛信息]\r\na=1\r\n[比赛信息]\r\n比赛名称=2\r\n"_s) << u"v"_s
        << gbk(u"[比赛信息]\r\na=1\r\n比赛名称=v\r\n[比赛信息]\r\n比赛名称=2\r\n"_s);
    // Only the value text between the blanks is replaced: the blanks around the key, around =, and
    // after the old value all stay.
    QTest::newRow("in place, the typed form kept")
        << gbk(u" [ 比赛信息 ]\t\r\n  比赛名称 \t=  旧 \r\n"_s) << u"v"_s
        << gbk(u" [ 比赛信息 ]\t\r\n  比赛名称 \t=  v \r\n"_s);
    // With an empty old value, all blanks after = count as leading, so v goes after them.
    QTest::newRow("in place, an empty value after blanks")
        << gbk(u"[比赛信息] \r\n比赛名称 =  \r\n"_s) << u"v"_s
        << gbk(u"[比赛信息] \r\n比赛名称 =  v\r\n"_s);
    QTest::newRow("in place, only the first line of the key")
        << gbk(u"[比赛信息]\r\n比赛名称=1\r\n比赛名称=2\r\n"_s) << u"v"_s
        << gbk(u"[比赛信息]\r\n比赛名称=v\r\n比赛名称=2\r\n"_s);
    // The commented line is skipped when searching. The new key lands right after the header,
    // ahead of the comment, as 503 shows for comments before a next header.
    QTest::newRow("a key in a comment is not the key")
        << gbk(u"[比赛信息]\r\n;比赛名称=旧\r\n"_s) << u"v"_s
        << gbk(u"[比赛信息]\r\n比赛名称=v\r\n;比赛名称=旧\r\n"_s);
    QTest::newRow("new key before the comments of the next section")
        << gbk(u"[比赛信息]\r\n主办单位=x\r\n\r\n; 字号\r\n"_s) + next << u"v"_s
        << gbk(u"[比赛信息]\r\n主办单位=x\r\n比赛名称=v\r\n\r\n; 字号\r\n"_s) + next;
    QTest::newRow("a header in a comment is not the section")
        << gbk(u"# [比赛信息]\r\n"_s) << u"v"_s
        << gbk(u"# [比赛信息]\r\n[比赛信息]\r\n比赛名称=v\r\n"_s);
    QTest::newRow("new section") << next << u"v"_s << next + gbk(u"[比赛信息]\r\n比赛名称=v\r\n"_s);
    // The appended break and section use CRLF even in an LF file, and the existing LF lines are
    // left as they are.
    QTest::newRow("new section after a last line without line break")
        << gbk(u"[字号]\n主标题字号=40"_s) << u"v"_s
        << gbk(u"[字号]\n主标题字号=40\r\n[比赛信息]\r\n比赛名称=v\r\n"_s);
    QTest::newRow("key before any section is not the section's")
        << gbk(u"比赛名称=0\r\n"_s) << u"v"_s << gbk(u"比赛名称=0\r\n[比赛信息]\r\n比赛名称=v\r\n"_s);
    QTest::newRow("empty file") << QByteArray() << u"陈  晖"_s
                                << gbk(u"[比赛信息]\r\n比赛名称=陈  晖\r\n"_s);
    // CR and LF each become one blank, so CRLF yields two. The value cannot start a new line,
    // header or key.
    QTest::newRow("line breaks in the value become blanks")
        << gbk(u"[比赛信息]\r\n比赛名称=旧\r\n"_s) << u"a\r\n[x]\nb=c"_s
        << gbk(u"[比赛信息]\r\n比赛名称=a  [x] b=c\r\n"_s);
}

void TestIni::with_value()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    const QByteArray written = rt::ini_with_value(before, info, title, value);
    QCOMPARE(written, after);
    // The reader should return exactly what the writer stored: the value with each CR and LF
    // turned into a blank.
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    QCOMPARE(rt::ini_value(written, info, title), oneLine);
}

// A UTF-8 byte-order mark at the very start is no part of the first line;
// anywhere else it is ordinary bytes. A CR alone is no line break.
void TestIni::byte_order_mark_and_line_breaks_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("written"); // after writing "v"
    const QByteArray mark("\xEF\xBB\xBF");
    const QByteArray section = gbk(u"[比赛信息]\r\n比赛名称=旧\r\n"_s);
    const QByteArray newSection = gbk(u"[比赛信息]\r\n比赛名称=v\r\n"_s);
    // Rewriting drops a leading mark: the written bytes equal newSection with no mark.
    QTest::newRow("mark before the first section") << mark + section << u"旧"_s << newSection;
    QTest::newRow("mark alone") << mark << QString() << newSection;
    // The mark glued to the second header makes that line no header. Reading finds nothing, and
    // writing appends a fresh section.
    QTest::newRow("mark on a later line is kept")
        << gbk(u"[字号]\r\n"_s) + mark + section << QString()
        << gbk(u"[字号]\r\n"_s) + mark + section + newSection;
    QTest::newRow("no mark") << section << u"旧"_s << newSection;
    // With CR-only breaks the whole content is one line, so no header is seen. The trailing CR is
    // completed by one LF before the new section.
    QTest::newRow("CR-only line breaks: one line")
        << gbk(u"[比赛信息]\r比赛名称=旧\r"_s) << QString()
        << gbk(u"[比赛信息]\r比赛名称=旧\r\n"_s) + newSection;
}

void TestIni::byte_order_mark_and_line_breaks()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, value);
    QFETCH(QByteArray, written);
    QCOMPARE(rt::ini_value(content, info, title), value);
    QCOMPARE(rt::ini_with_value(content, info, title, u"v"_s), written);
}

// Which bytes are an INI file this reader cannot take, for the sections
// [比赛信息] and [字号].
void TestIni::other_form_data()
{
    // Rows show that UTF-8 is reported only when one of the named sections appears in UTF-8 and
    // not in GBK (583 true, 579 false). UTF-16 marks, NUL bytes and CR-only breaks are always
    // reported.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("other");
    const QString text = u"; 设置\r\n[比赛信息]\r\n比赛名称=第一届\r\n"_s;
    const QByteArray utf8Header = u"[字号]\r\n主标题字号=40\r\n"_s.toUtf8();
    QTest::newRow("GBK") << gbk(text) << false;
    QTest::newRow("GBK after a UTF-8 mark") << "\xEF\xBB\xBF" + gbk(text) << false;
    QTest::newRow("GBK, LF line breaks") << gbk(QString(text).replace(u"\r\n"_s, u"\n"_s)) << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("a comment alone, no line break") << gbk(u";只有注释"_s) << false;
    QTest::newRow("sections of another program only") << gbk(u"[其他]\r\n版本=3\r\n"_s) << false;
    QTest::newRow("UTF-8 without any of the sections") << u"[其他]\r\n名称=第一届\r\n"_s.toUtf8() << false;
    QTest::newRow("a section in GBK and in UTF-8")
        << gbk(u"[字号]\r\n"_s) + utf8Header << false;
    QTest::newRow("UTF-8") << text.toUtf8() << true;
    QTest::newRow("UTF-8 after its mark") << "\xEF\xBB\xBF" + text.toUtf8() << true;
    QTest::newRow("one section in UTF-8 only") << gbk(text) + utf8Header << true;
    QTest::newRow("UTF-16 LE") << "\xFF\xFE" + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2) << true;
    QTest::newRow("UTF-16 BE mark") << QByteArray("\xFE\xFF\0[", 4) << true;
    QTest::newRow("NUL bytes without a mark") << QByteArray("[a]\r\n\0", 6) << true;
    QTest::newRow("CR-only line breaks") << gbk(QString(text).replace(u"\r\n"_s, u"\r"_s)) << true;
    QTest::newRow("one CR at the end") << gbk(u"[比赛信息]\r"_s) << true;
}

void TestIni::other_form()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, other);
    QCOMPARE(rt::ini_in_other_form(content, {info, u"字号"_s}), other);
}

// The first write creates the file, and the second appends a new section after the first.
// Rewriting the first section keeps that order, and the result is GBK with CRLF.
void TestIni::write_then_read_file()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"比赛信息.ini"_s);
    QVERIFY(rt::ini_write(path, info, title, u"第一届"_s));
    QVERIFY(rt::ini_write(path, u"界面风格"_s, u"界面风格"_s, u"橙"_s));
    QVERIFY(rt::ini_write(path, info, title, u"第二届"_s));
    QCOMPARE(file_bytes(path), gbk(u"[比赛信息]\r\n比赛名称=第二届\r\n[界面风格]\r\n界面风格=橙\r\n"_s));
    QCOMPARE(rt::ini_read(path, info, title), u"第二届"_s);
    QCOMPARE(rt::ini_read(dir.filePath(u"missing.ini"_s), info, title), QString());
}

// ini_write does not create the missing data folder and leaves no temporary file behind. Reading
// the path gives empty text.
void TestIni::missing_folder_fails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"data/比赛信息.ini"_s);
    QVERIFY(!rt::ini_write(path, info, title, u"x"_s));
    QVERIFY(QDir(dir.path()).isEmpty());
    QCOMPARE(rt::ini_read(path, info, title), QString());
}

void TestIni::injected_failure_keeps_old_bytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"比赛信息.ini"_s);
    QVERIFY(rt::ini_write(path, info, title, u"old"_s));
    const QByteArray old = file_bytes(path);
    // The injection fails every path and lasts to the end of the function, so the write below must
    // fail.
    rt::WriteFailureInjection failure([](const QString &) { return true; });
    QVERIFY(!rt::ini_write(path, info, title, u"new"_s));
    QCOMPARE(file_bytes(path), old);
}

// Saving one setting rewrites the whole file: on a full disk the file keeps
// every old setting instead of being emptied.
void TestIni::full_disk_keeps_old_settings()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"比赛信息.ini"_s);
    QVERIFY(rt::ini_write(path, info, title, u"青年演讲比赛"_s));
    QVERIFY(rt::ini_write(path, u"启动提示"_s, u"启动提示"_s, u"真"_s));
    const QByteArray old = file_bytes(path);
    // The limit equals the old file's size. The new value is longer than the old one, so the
    // rewritten file cannot fit. An empty optional means the child process never reported, and the
    // comparison with false catches that too.
    const std::optional<bool> written = run_with_file_size_limit(
        old.size(), [&] { return rt::ini_write(path, u"启动提示"_s, u"启动提示"_s, u"假的"_s); });
    QCOMPARE(written, std::optional<bool>(false));
    QCOMPARE(file_bytes(path), old);
    // Hidden is included so that a dot-named temporary file left behind would show up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"比赛信息.ini"_s});
}

// A settings file that is there but cannot be read (here a FIFO, which must
// not make the program wait) is left alone rather than replaced by one key.
void TestIni::unreadable_file_is_not_replaced()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"比赛信息.ini"_s);
    QVERIFY(make_fifo(path));
    // Guards against the read or write blocking on a FIFO that has no writer.
    const HangWatchdog watchdog(20);
    QVERIFY(!rt::ini_write(path, info, title, u"x"_s));
    QCOMPARE(rt::ini_read(path, info, title), QString());
    // The FIFO is still there and was not replaced by a regular file holding the one key.
    QVERIFY(!QFileInfo(path).isFile());
    // System is needed for the FIFO to be listed at all.
    QCOMPARE(QDir(dir.path()).entryList(QDir::System | QDir::Files | QDir::Hidden), QStringList{u"比赛信息.ini"_s});
}

QTEST_GUILESS_MAIN(TestIni)
#include "test_ini.moc"
