// The judge and contestant list editors: the field-count check, saving with
// CR LF line breaks, the fresh score file, and what a failed write keeps.
#include "support/test_contest.h"

#include "runtime/files.h"
#include "runtime/text.h"
#include "setup/setup_panels.h"
#include "shell/data_files.h"
#include "support/real_faults.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One of the two list editors, so a test can run on both.
struct ListEditor {
    rt::PictureBox *panel;
    rt::MemoBox *editor;
    void (*open)(MainWindow &);
    void (*confirm)(MainWindow &);
    void (*close)(MainWindow &);
    QString file;       // relative path under the base folder, "/" separated
    QString data_path;  // the same as the program names it
};

ListEditor list_editor(MainWindow &w, bool contestants)
{
    if (contestants)
        return {w.选手设置面板, w.选手名单编辑框, open_contestant_setup, confirm_contestant_setup,
                close_contestant_setup, u"data/选手.txt"_s, paths::contestants};
    return {w.评委设置面板, w.评委名单编辑框, open_judge_setup, confirm_judge_setup, close_judge_setup,
            u"data/评委.txt"_s, paths::judges};
}

QPoint window_place(const MainWindow &w, const QWidget *panel)
{
    return panel->mapTo(&w, QPoint(0, 0));
}

const QString bad_line_text = u"某一行录入有错误，请仔细检查！"_s;
const QString old_scores = u"1#周小禾#销售部#9#9#9#9#2026-12-13 09:00:00\r\n2#陈  晖#市场部#"_s;

} // namespace

class TestListEditors : public QObject {
    Q_OBJECT

private slots:
    void field_counts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("good");
        QTest::newRow("no lines") << QString() << true;
        QTest::newRow("one line") << u"1#林一帆#办公室主任#1.jpg"_s << true;
        QTest::newRow("equal lines") << u"1#a#b#1.jpg\r\n2#c#d#2.jpg\r\n3#e#f#3.jpg"_s << true;
        QTest::newRow("line 1 sets the count") << u"1#a\r\n2#b\r\n3#c"_s << true;
        QTest::newRow("# inside a name") << u"1#a#b\r\n2#c#d#e\r\n3#f#g"_s << false;
        QTest::newRow("line 1 has more") << u"1#a#b#c\r\n2#d#e\r\n3#f#g"_s << false;
        QTest::newRow("last line short") << u"1#a#b\r\n2#c#d\r\n3#e"_s << false;
        QTest::newRow("trailing empty line") << u"1#a#b\r\n2#c#d\r\n"_s << false;
        QTest::newRow("empty line inside") << u"1#a#b\r\n\r\n2#c#d"_s << false;
    }
    void field_counts()
    {
        QFETCH(QString, text);
        QFETCH(bool, good);
        QCOMPARE(check_field_counts(text), good);
    }

    void open_loads_the_file_data()
    {
        QTest::addColumn<bool>("contestants");
        QTest::newRow("judges") << false;
        QTest::newRow("contestants") << true;
    }
    // CR LF shows as a line break with no CR left; "关闭" discards the edits.
    void open_loads_the_file()
    {
        QFETCH(bool, contestants);
        TestContest c;
        MainWindow &w = c.start();
        const ListEditor e = list_editor(w, contestants);

        e.open(w);
        QVERIFY(rt::shown(e.panel));
        QCOMPARE(window_place(w, e.panel), QPoint(304, 150));
        QCOMPARE(e.editor->text(), QString()); // missing file

        c.write_text(e.file, u"1#陈  晖#a#1.jpg\r\n2#b#c#2.jpg"_s);
        e.open(w);
        QCOMPARE(e.editor->text(), u"1#陈  晖#a#1.jpg\n2#b#c#2.jpg"_s);

        e.editor->set_text(u"changed"_s);
        e.close(w);
        QVERIFY(!rt::shown(e.panel));
        e.open(w);
        QCOMPARE(e.editor->text(), u"1#陈  晖#a#1.jpg\n2#b#c#2.jpg"_s);
        QVERIFY(c.messages.isEmpty());
    }

    // The setup panels float over each other: opening one hides no other.
    void last_opened_panel_lies_on_top()
    {
        TestContest c;
        MainWindow &w = c.start();
        open_judge_setup(w);
        open_contestant_setup(w);
        const QObjectList siblings = w.选手设置面板->parentWidget()->children();
        QVERIFY(rt::shown(w.评委设置面板));
        QVERIFY(siblings.indexOf(w.选手设置面板) > siblings.indexOf(w.评委设置面板));
        open_judge_setup(w);
        const QObjectList reordered = w.选手设置面板->parentWidget()->children();
        QVERIFY(reordered.indexOf(w.评委设置面板) > reordered.indexOf(w.选手设置面板));
    }

    // The editor gives LF line breaks; the file gets CR LF and no CR LF after the last line.
    void good_confirm_saves_crlf_data() { open_loads_the_file_data(); }
    void good_confirm_saves_crlf()
    {
        QFETCH(bool, contestants);
        TestContest c;
        MainWindow &w = c.start();
        const ListEditor e = list_editor(w, contestants);
        e.open(w);
        e.editor->set_text(u"1#林一帆#办公室主任#1.jpg\n2#陈  晖#市场部#晖晖.jpg"_s);
        e.confirm(w);
        QVERIFY(c.messages.isEmpty());
        QCOMPARE(c.bytes(e.file),
                 rt::encode_text(u"1#林一帆#办公室主任#1.jpg\r\n2#陈  晖#市场部#晖晖.jpg"_s));
        QVERIFY(!rt::shown(e.panel));
    }

    void bad_confirm_keeps_everything_data() { open_loads_the_file_data(); }
    void bad_confirm_keeps_everything()
    {
        QFETCH(bool, contestants);
        TestContest c;
        MainWindow &w = c.start();
        const ListEditor e = list_editor(w, contestants);
        const QByteArray oldList = rt::encode_text(u"1#a#b#1.jpg"_s);
        c.write_bytes(e.file, oldList);
        c.write_text(u"data/打分.txt"_s, old_scores);
        e.open(w);
        e.editor->set_text(u"1#a#b#1.jpg\n2#c#d#e#2.jpg"_s);
        e.confirm(w);
        QCOMPARE(c.messages.size(), 1);
        QCOMPARE(c.messages.first().text, bad_line_text);
        QCOMPARE(c.messages.first().title, u"错误"_s);
        QCOMPARE(c.bytes(e.file), oldList);
        QCOMPARE(c.text(u"data/打分.txt"_s), old_scores);
        QVERIFY(rt::shown(e.panel));
        QCOMPARE(e.editor->text(), u"1#a#b#1.jpg\n2#c#d#e#2.jpg"_s);
    }

    // The judge-name lists are reloaded after every confirm, from the file as
    // it then stands (unchanged after a bad check).
    void judge_confirm_refreshes_name_lists_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("good") << u"1#甲#x#1.jpg\n2#乙#y#2.jpg\n3#丙#z#3.jpg"_s
                              << QStringList{u"甲"_s, u"乙"_s, u"丙"_s};
        QTest::newRow("bad") << u"1#甲#x#1.jpg\n2#乙#y"_s << QStringList{u"林一帆"_s, u"赵晓"_s};
    }
    void judge_confirm_refreshes_name_lists()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        TestContest c;
        c.write_text(u"data/评委.txt"_s, u"1#林一帆#主任#1.jpg\r\n2#赵晓#教授#2.jpg"_s);
        MainWindow &w = c.start();
        const qint32 judgeCount = w.state.judge_count;
        open_judge_setup(w);
        w.评委名单编辑框->set_text(typed);
        confirm_judge_setup(w);
        QCOMPARE(w.评委姓名列表->items(), names);
        QCOMPARE(w.右屏评委姓名列表->items(), names);
        QCOMPARE(w.state.judge_count, judgeCount); // until the judge overview is shown
    }

    // One unscored line per contestant, in file order, replacing every score.
    void contestant_confirm_rebuilds_score_file_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("scores");
        QTest::newRow("one line") << u"1#周小禾#销售部#青春的答卷#1.jpg"_s << u"1#周小禾#销售部#"_s;
        QTest::newRow("several lines, blanks in a name")
            << u"1#周小禾#销售部#青春的答卷#1.jpg\n2#陈  晖#市场部#山间的清泉林中的雾#晖晖.jpg\n01#李　明#研发部#路#3.jpg"_s
            << u"1#周小禾#销售部#\r\n2#陈  晖#市场部#\r\n01#李　明#研发部#"_s;
        QTest::newRow("short lines") << u"1#甲\n2#乙"_s << u"1#甲##\r\n2#乙##"_s;
        QTest::newRow("empty list") << QString() << QString();
    }
    void contestant_confirm_rebuilds_score_file()
    {
        QFETCH(QString, typed);
        QFETCH(QString, scores);
        TestContest c;
        c.write_text(u"data/打分.txt"_s, old_scores);
        MainWindow &w = c.start();
        open_contestant_setup(w);
        w.选手名单编辑框->set_text(typed);
        confirm_contestant_setup(w);
        QVERIFY(c.messages.isEmpty());
        QCOMPARE(c.bytes(u"data/打分.txt"_s), rt::encode_text(scores));
        QCOMPARE(w.打分文件缓冲->text(), scores);
        QVERIFY(!rt::shown(w.选手设置面板));
        QVERIFY(!rt::shown(w.打分文件缓冲));
    }

    // A list that was not saved is not taken over, and no saved score is wiped.
    void failed_list_write_keeps_panel_and_files_data() { open_loads_the_file_data(); }
    void failed_list_write_keeps_panel_and_files()
    {
        QFETCH(bool, contestants);
        TestContest c;
        MainWindow &w = c.start();
        const ListEditor e = list_editor(w, contestants);
        const QByteArray oldList = rt::encode_text(u"1#a#b#1.jpg"_s);
        c.write_bytes(e.file, oldList);
        c.write_text(u"data/打分.txt"_s, old_scores);
        const QString listPath = data_path(e.data_path);
        rt::WriteFailureInjection failing([listPath](const QString &path) { return path == listPath; });
        e.open(w);
        e.editor->set_text(u"7#新#c#7.jpg"_s);
        e.confirm(w);
        QCOMPARE(c.messages.size(), 1);
        QCOMPARE(c.messages.first().text, write_failure_text(e.data_path));
        QCOMPARE(c.messages.first().title, u"错误"_s);
        QCOMPARE(c.bytes(e.file), oldList);
        QCOMPARE(c.text(u"data/打分.txt"_s), old_scores);
        QVERIFY(rt::shown(e.panel));
        QCOMPARE(e.editor->text(), u"7#新#c#7.jpg"_s);
    }

    // The score file is written once, with its new content (never emptied
    // first), on a disk that fills up after the new list: the old scores stay,
    // the old list goes back so that the two files still agree, and the
    // operator is told, also when the old list cannot be put back. Three-field
    // lines make the score file longer than the list, so the list fits under
    // the limit and the score file does not.
    void failed_score_write_puts_old_list_back_data()
    {
        QTest::addColumn<QString>("oldList");
        QTest::addColumn<QString>("listAfter");
        QTest::addColumn<QString>("listNote");
        const QString typed = u"2#乙#v"_s;
        QTest::newRow("old list put back")
            << u"1#甲#u"_s << u"1#甲#u"_s << u"选手名单未保存，已恢复原来的内容："_s;
        QTest::newRow("no list before") << QString() << QString() << u"选手名单未保存，已恢复原来的内容："_s;
        QTest::newRow("old list too long to put back")
            << u"1#甲#u#题目#1.jpg"_s << typed << u"也无法恢复原来的选手名单："_s;
    }
    void failed_score_write_puts_old_list_back()
    {
        QFETCH(QString, oldList);
        QFETCH(QString, listAfter);
        QFETCH(QString, listNote);
        const QString typed = u"2#乙#v"_s;
        TestContest c;
        c.write_text(u"data/打分.txt"_s, old_scores);
        if (!oldList.isEmpty())
            c.write_text(u"data/选手.txt"_s, oldList);
        MainWindow &w = c.start();
        open_contestant_setup(w);
        w.选手名单编辑框->set_text(typed);
        {
            const FileSizeLimit fullDisk(rt::encode_text(typed).size());
            QVERIFY(fullDisk.active());
            confirm_contestant_setup(w);
        }
        QCOMPARE(c.text(u"data/选手.txt"_s), listAfter);
        QCOMPARE(c.text(u"data/打分.txt"_s), old_scores);
        QCOMPARE(c.messages.size(), 1);
        QCOMPARE(c.messages.first().text,
                 write_failure_text(paths::scores) + u'\n' + listNote + data_path(paths::contestants));
        QCOMPARE(c.messages.first().title, u"错误"_s);
        // The panel stays open with the typed text, so the operator can save again.
        QVERIFY(rt::shown(w.选手设置面板));
        QCOMPARE(w.选手名单编辑框->text(), typed);
        QCOMPARE(QDir(c.folder() + u"/data"_s).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{u"打分.txt"_s, u"选手.txt"_s})); // no temporary file left
    }
};

QTEST_MAIN(TestListEditors)
#include "test_list_editors.moc"
