// What the operator's guide tells, held against the program: its example
// score lines are what computing a result writes, its example ranking is what
// the ranking writes and shows, each picture box has the size its table
// gives, and each message it quotes is the text the program shows.
#include "guide_source.h"
#include "support/real_faults.h"
#include "support/test_contest.h"

#include "runtime/files.h"
#include "runtime/text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <iterator>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString score_file = u"data/打分.txt"_s;
const QString crlf = u"\r\n"_s;

void click(QWidget *control)
{
    QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    QTest::mouseClick(control, Qt::LeftButton);
}

// Types each score into the score box, as on the computer's keyboard, and
// confirms it with the keypad's "确定".
void key_in(MainWindow &w, const QStringList &scores)
{
    for (const QString &score : scores) {
        QTest::keyClicks(w.编辑框单个分数, score);
        click(w.数字按钮确定);
    }
}

// A contestant list and an unscored score file of as many contestants as
// `scoreLines`, which give each one's number, name and unit.
void write_contestants_of(TestContest &contest, const QStringList &scoreLines)
{
    QStringList contestants;
    QStringList unscored;
    for (const QString &line : scoreLines) {
        const QString start = line.section(u'#', 0, 2);
        contestants << start + u"#题目#照片.jpg"_s;
        unscored << start + u'#';
    }
    contest.write_text(u"data/选手.txt"_s, contestants.join(crlf));
    contest.write_text(score_file, unscored.join(crlf));
}

QString cell_text(const QTextTable *table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// The rows below the header of the guide's table whose header cells are
// `header` (blanks left out), each row as the texts of its cells.
QList<QStringList> guide_table(const QStringList &header)
{
    const auto document = guide_source();
    for (QTextFrame *frame : document->rootFrame()->childFrames()) {
        const auto *table = qobject_cast<const QTextTable *>(frame);
        if (!table || table->columns() != header.size())
            continue;
        QList<QStringList> rows;
        for (int row = 0; row < table->rows(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columns(); ++column)
                cells << cell_text(table, row, column);
            rows << cells;
        }
        QStringList headerCells = rows.takeFirst();
        std::transform(headerCells.begin(), headerCells.end(), headerCells.begin(), without_blanks);
        if (headerCells == header)
            return rows;
    }
    return {};
}

QString size_text(const QWidget *box)
{
    return rt::integer_text(box->width()) + u'×' + rt::integer_text(box->height());
}

// The parts of a message's lines up to the full path of a file of the test's
// folder, which ends its line; the guide writes such a path as a placeholder.
QStringList parts_before_paths(const QString &message, const QString &folder)
{
    QStringList parts;
    for (const QString &line : message.split(u'\n')) {
        const QString part = line.left(line.indexOf(QDir::toNativeSeparators(folder)));
        if (!part.trimmed().isEmpty())
            parts << part;
    }
    return parts;
}

// ---------------------------------------------------------------- messages

// Each way the program comes to a message, as an operator meets it.
using Provoke = void (*)(TestContest &);

void open_and_confirm(QWidget *openButton, QWidget *confirmButton)
{
    click(openButton);
    click(confirmButton);
}

void bad_list_line(TestContest &contest)
{
    MainWindow &w = contest.start();
    click(w.评委设置按钮);
    w.评委名单编辑框->set_text(u"1#林一帆#办公室主任#1.jpg\n2#欧阳明月"_s);
    click(w.评委设置确定按钮);
}

// The program never makes a folder, so without "data" no file can be saved.
void ranking_without_data_folder(TestContest &contest)
{
    QDir(contest.folder()).rmdir(u"data"_s);
    MainWindow &w = contest.start();
    click(w.名次一览按钮);
}

// A folder where the score file should be cannot be replaced by a file.
void score_file_not_rebuilt(TestContest &contest)
{
    contest.write_text(u"data/选手.txt"_s, u"1#周小禾#销售部#青春的答卷#1.jpg"_s);
    QVERIFY(QDir(contest.folder()).mkpath(score_file));
    MainWindow &w = contest.start();
    open_and_confirm(w.选手设置按钮, w.选手设置确定按钮);
}

// A FIFO in place of the contestant list cannot be read to be put back.
void contestant_list_not_restored(TestContest &contest)
{
    QVERIFY(make_fifo(contest.folder() + u"/data/选手.txt"_s));
    QVERIFY(QDir(contest.folder()).mkpath(score_file));
    MainWindow &w = contest.start();
    click(w.选手设置按钮);
    w.选手名单编辑框->set_text(u"1#周小禾#销售部#青春的答卷#1.jpg"_s);
    click(w.选手设置确定按钮);
}

void result_with_score_file(TestContest &contest, const QByteArray &scoreBytes, int contestant)
{
    contest.write_text(u"data/选手.txt"_s, generated_contestant_list(2));
    if (!scoreBytes.isNull())
        contest.write_bytes(score_file, scoreBytes);
    MainWindow &w = contest.start();
    click(w.打分界面按钮);
    for (int step = 1; step < contestant; ++step)
        click(w.下一个按钮);
    key_in(w, {u"9"_s, u"8"_s, u"7"_s});
    click(w.按钮打分计算);
}

void result_without_score_file(TestContest &contest)
{
    result_with_score_file(contest, QByteArray(), 1);
}

void result_over_a_lone_line_feed(TestContest &contest)
{
    result_with_score_file(contest, "1#a#b#\n2#c#d#", 1);
}

void result_without_its_line(TestContest &contest)
{
    result_with_score_file(contest, "1#a#b#", 2);
}

// A settings file that cannot be read cannot be replaced either: the
// settings are not saved. In its place: a folder, a FIFO, a file over the
// read cap, a file whose read fails, a UTF-8 file.
void confirm_settings(TestContest &contest)
{
    MainWindow &w = contest.start();
    open_and_confirm(w.比赛设置按钮, w.比赛设置确定按钮);
}

QString settings_file(TestContest &contest)
{
    return contest.folder() + u"/data/比赛信息.ini"_s;
}

void settings_file_a_folder(TestContest &contest)
{
    QVERIFY(QDir(contest.folder()).mkpath(u"data/比赛信息.ini"_s));
    confirm_settings(contest);
}

void settings_file_a_fifo(TestContest &contest)
{
    QVERIFY(make_fifo(settings_file(contest)));
    confirm_settings(contest);
}

void settings_file_too_large(TestContest &contest)
{
    QFile file(settings_file(contest));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(rt::text_file_cap + 1));
    confirm_settings(contest);
}

// /proc/self/mem is a regular file whose read at offset 0 fails.
void settings_file_read_fails(TestContest &contest)
{
    QVERIFY(QFile::link(u"/proc/self/mem"_s, settings_file(contest)));
    confirm_settings(contest);
}

void settings_file_in_utf8(TestContest &contest)
{
    contest.write_bytes(u"data/比赛信息.ini"_s, u"[比赛信息]\r\n比赛名称=第一届\r\n"_s.toUtf8());
    confirm_settings(contest);
}

// Two results saved, the contestant list saved again: the question comes first.
void contestant_list_over_two_results(TestContest &contest)
{
    contest.write_text(u"data/选手.txt"_s, generated_contestant_list(3));
    contest.write_text(score_file, u"1#a#u#9#8#7#8#2026-12-14 10:00:00\r\n2#b#u#9#9#9#9#2026-12-14 10:10:00\r\n3#c#u#"_s);
    MainWindow &w = contest.start();
    open_and_confirm(w.选手设置按钮, w.选手设置确定按钮);
}

// A list saved as UTF-8, opened and confirmed unchanged: told at the
// opening, refused at the confirm.
void utf8_list_opened_and_confirmed(TestContest &contest)
{
    contest.write_bytes(u"data/评委.txt"_s, u"1#林一帆#办公室主任#1.jpg"_s.toUtf8());
    MainWindow &w = contest.start();
    open_and_confirm(w.评委设置按钮, w.评委设置确定按钮);
}

void help(TestContest &contest)
{
    MainWindow &w = contest.start();
    click(w.帮助按钮);
}

struct MessageCase {
    const char *name;
    Provoke provoke;
    const char16_t *title;
};

const MessageCase message_cases[] = {
    {"a list line with another number of fields", bad_list_line, u"错误"},
    {"a file that cannot be saved", ranking_without_data_folder, u"错误"},
    {"a score file not rebuilt, the list put back", score_file_not_rebuilt, u"错误"},
    {"a score file not rebuilt, the list not put back", contestant_list_not_restored, u"错误"},
    {"a result without a score file", result_without_score_file, u"错误"},
    {"a result over a lone line feed", result_over_a_lone_line_feed, u"错误"},
    {"a result without its line", result_without_its_line, u"错误"},
    {"a settings file that is a folder", settings_file_a_folder, u"错误"},
    {"a settings file that is a FIFO", settings_file_a_fifo, u"错误"},
    {"a settings file over the read cap", settings_file_too_large, u"错误"},
    {"a settings file whose read fails", settings_file_read_fails, u"错误"},
    {"a settings file in UTF-8", settings_file_in_utf8, u"错误"},
    {"saved results before the contestant list is saved", contestant_list_over_two_results, u"请确认"},
    {"a list holding bytes that are no GBK", utf8_list_opened_and_confirmed, u"错误"},
    {"help", help, u"帮助"},
};

} // namespace

class TestGuideClaims : public QObject {
    Q_OBJECT

private slots:
    // Each scored example line has its scores keyed for its contestant and
    // its result computed: the program writes the guide's line, but for the
    // time, which the test's clock gives.
    void example_score_lines_are_what_the_program_writes()
    {
        const QStringList lines = guide_code_lines(u"score-file"_s);
        QVERIFY(lines.size() >= 2);
        TestContest contest;
        write_contestants_of(contest, lines);
        MainWindow &w = contest.start();
        click(w.打分界面按钮);
        int scored = 0;
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const QStringList fields = lines[k].split(u'#');
            if (fields.size() > 4) {
                const QString time = fields.last();
                QVERIFY2(QDateTime::fromString(time, u"yyyy-MM-dd HH:mm:ss"_s).isValid(), qPrintable(time));
                key_in(w, fields.mid(3, fields.size() - 5));
                click(w.按钮打分计算);
                const QString written = contest.text(score_file).split(crlf).value(k);
                QCOMPARE(written, fields.mid(0, fields.size() - 1).join(u'#') + u'#' + TestContest::fixed_now_text);
                ++scored;
            }
            if (k + 1 < lines.size())
                click(w.下一个按钮);
        }
        QVERIFY(scored >= 2);
    }

    // The example score file ranked: the ranking file is the guide's byte for
    // byte, and both halves show the guide's table of the ranking.
    void example_ranking_is_what_the_program_writes_and_shows()
    {
        const QStringList scoreLines = guide_code_lines(u"score-file"_s);
        const QStringList rankingLines = guide_code_lines(u"ranking-file"_s);
        const QList<QStringList> shown = guide_table({u"名次"_s, u"姓名"_s, u"单位"_s, u"分数"_s});
        QVERIFY(!rankingLines.isEmpty());
        QCOMPARE(shown.size(), rankingLines.size());
        TestContest contest;
        contest.write_text(score_file, scoreLines.join(crlf));
        MainWindow &w = contest.start();
        click(w.名次一览按钮);
        QCOMPARE(contest.bytes(u"data/排名.txt"_s), rt::encode_text(rankingLines.join(crlf) + crlf));
        for (rt::Grid *grid : {w.排名表格, w.右屏排名表格}) {
            QCOMPARE(grid->row_count(), shown.size() + 1);
            for (int row = 1; row < grid->row_count(); ++row) {
                for (int column = 0; column < 4; ++column)
                    QCOMPARE(without_blanks(grid->cell(row, column)), without_blanks(shown[row - 1][column]));
            }
        }
    }

    void picture_boxes_have_the_guide_sizes_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QStringList>("operatorBoxes");
        QTest::addColumn<QStringList>("projectorBoxes");
        QTest::newRow("cover") << u"封面.jpg"_s << QStringList{u"封面页"_s}
                               << QStringList{u"右屏封面页"_s, u"右屏2投影封面"_s};
        const std::pair<QString, QString> pages[] = {
            {u"单个选手信息背景.jpg"_s, u"选手页"_s}, {u"评委打分背景.jpg"_s, u"打分页"_s},
            {u"选手一览背景.jpg"_s, u"选手一览页"_s}, {u"评委一览背景.jpg"_s, u"评委一览页"_s},
            {u"比赛规则.jpg"_s, u"规则页"_s},          {u"排名.jpg"_s, u"排名页"_s},
            {u"计时.jpg"_s, u"选手页秒表框"_s},        {u"评委照片"_s, u"评委一览照片"_s},
        };
        for (const auto &[picture, box] : pages)
            QTest::newRow(qPrintable(picture)) << picture << QStringList{box} << QStringList{u"右屏"_s + box};
        QTest::newRow("contestant photos")
            << u"选手照片"_s << QStringList{u"选手页照片"_s, u"打分页照片"_s, u"选手一览照片"_s}
            << QStringList{u"右屏选手页照片"_s, u"右屏打分页照片"_s, u"右屏选手一览照片"_s};
    }
    // The row of the guide's table that names the picture gives the size of
    // each box showing it, on the operator half and on the projector.
    void picture_boxes_have_the_guide_sizes()
    {
        QFETCH(QString, picture);
        QFETCH(QStringList, operatorBoxes);
        QFETCH(QStringList, projectorBoxes);
        const QList<QStringList> table = guide_table({u"图片"_s, u"操作台（左半边）"_s, u"投影仪（右半边）"_s});
        const auto row = std::find_if(table.cbegin(), table.cend(),
                                      [&](const QStringList &cells) { return cells[0].contains(picture); });
        QVERIFY2(row != table.cend(), qPrintable(picture));
        TestContest contest;
        MainWindow &w = contest.start();
        for (const auto &[boxes, guideSize] : {std::pair(operatorBoxes, row->at(1)), std::pair(projectorBoxes, row->at(2))}) {
            for (const QString &name : boxes) {
                const auto *box = w.findChild<rt::PictureBox *>(name);
                QVERIFY2(box, qPrintable(name));
                QCOMPARE(size_text(box), without_blanks(guideSize));
            }
        }
    }

    void quotes_each_message_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(message_cases)); ++i)
            QTest::newRow(message_cases[i].name) << i;
    }
    // The message shows as the program shows it, and the guide quotes its
    // text up to each file's full path.
    void quotes_each_message()
    {
        QFETCH(int, index);
        const MessageCase &messageCase = message_cases[index];
        const QString guide = without_blanks(guide_source()->toPlainText());
        TestContest contest;
        messageCase.provoke(contest);
        QVERIFY(!contest.messages.isEmpty());
        for (const RecordedMessage &message : std::as_const(contest.messages)) {
            QCOMPARE(message.title, QString::fromUtf16(messageCase.title));
            for (const QString &part : parts_before_paths(message.text, contest.folder()))
                QVERIFY2(guide.contains(without_blanks(part)), qPrintable(part));
        }
    }
};

QTEST_MAIN(TestGuideClaims)
#include "test_guide_claims.moc"
