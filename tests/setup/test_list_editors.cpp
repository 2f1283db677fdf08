// The judge and contestant list editors: the field-count check, saving with
// CR LF line breaks, the question before saved results are cleared, the
// fresh score file, what a failed write keeps, the encodings an editor
// opens, the pages after a shorter list, and panels lying over each other.
#include "stage/record_pages_fixture.h"
#include "support/test_contest.h"

#include "runtime/files.h"
#include "runtime/text.h"
#include "setup/setup_panels.h"
#include "shell/data_files.h"
#include "support/real_faults.h"

#include <QDir>
#include <QFile>
#include <QTextCursor>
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

// The messages shown with an OK button, the questions left out.
QList<RecordedMessage> plain_messages(const TestContest &c)
{
    QList<RecordedMessage> plain;
    for (const RecordedMessage &message : c.messages) {
        if (!message.question)
            plain.append(message);
    }
    return plain;
}

QString question_text(int results)
{
    return u"保存选手名单会重建打分文件，已存的 "_s + QString::number(results)
           + u" 位选手的成绩将全部清空，无法恢复。\n确定要保存吗？"_s;
}

} // namespace

class TestListEditors : public QObject {
    Q_OBJECT

private slots:
    // The first bad line, 0 for a good text. Lists pasted from a spreadsheet
    // or typed with the full-width "＃" have one field per line.
    void field_counts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("badLine");
        QTest::newRow("no lines") << QString() << qsizetype(0);
        QTest::newRow("one good line") << u"1#林一帆#办公室主任#1.jpg"_s << qsizetype(0);
        QTest::newRow("equal lines") << u"1#a#b#1.jpg\r\n2#c#d#2.jpg\r\n3#e#f#3.jpg"_s << qsizetype(0);
        QTest::newRow("line 1 sets the count") << u"1#a\r\n2#b\r\n3#c"_s << qsizetype(0);
        QTest::newRow("# inside a name") << u"1#a#b\r\n2#c#d#e\r\n3#f#g"_s << qsizetype(2);
        QTest::newRow("line 1 has more") << u"1#a#b#c\r\n2#d#e\r\n3#f#g"_s << qsizetype(2);
        QTest::newRow("last line short") << u"1#a#b\r\n2#c#d\r\n3#e"_s << qsizetype(3);
        QTest::newRow("trailing empty line") << u"1#a#b\r\n2#c#d\r\n"_s << qsizetype(3);
        QTest::newRow("empty line inside") << u"1#a#b\r\n\r\n2#c#d"_s << qsizetype(2);
        QTest::newRow("one line without #") << u"林一帆"_s << qsizetype(1);
        QTest::newRow("tab-separated")
            << u"1\t周小禾\t销售部\t青春的答卷\t1.jpg\r\n2\t陈  晖\t市场部\t山间的清泉\t2.jpg"_s << qsizetype(1);
        QTest::newRow("full-width ＃") << u"1＃林一帆＃主任＃1.jpg\r\n2＃赵晓＃教授＃2.jpg"_s << qsizetype(1);
        QTest::newRow("tab-separated line among good ones")
            << u"1#a#b#1.jpg\r\n2#c#d#2.jpg\r\n3\te\tf\t3.jpg\r\n4#g#h#4.jpg"_s << qsizetype(3);
    }
    void field_counts()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, badLine);
        QCOMPARE(first_bad_line(text).value_or(0), badLine);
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
        c.answer_yes = true;
        c.write_text(u"data/打分.txt"_s, old_scores);
        MainWindow &w = c.start();
        open_contestant_setup(w);
        w.选手名单编辑框->set_text(typed);
        confirm_contestant_setup(w);
        QCOMPARE(c.messages.size(), 1);
        QVERIFY(c.messages.first().question);
        QCOMPARE(c.bytes(u"data/打分.txt"_s), rt::encode_text(scores));
        QCOMPARE(w.打分文件缓冲->text(), scores);
        QVERIFY(!rt::shown(w.选手设置面板));
        QVERIFY(!rt::shown(w.打分文件缓冲));
    }

    // Saved results are cleared only after "是"; "否" writes nothing and keeps
    // the panel open with its text. Without saved results nothing is asked.
    void asks_before_clearing_saved_results_data()
    {
        QTest::addColumn<QString>("scores");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<int>("results"); // 0: no question
        const QString scored = u"#9#8#9#8.666667#2026-12-15 05:17:34"_s;
        const QString three = u"1#a#u"_s + scored + u"\r\n2#b#u#\r\n3#c#u"_s + scored
                              + u"\r\n4#d#u#8#8#8#8#2026-12-15 05:20:00"_s;
        QTest::newRow("one result, 是") << old_scores << true << 1;
        QTest::newRow("one result, 否") << old_scores << false << 1;
        QTest::newRow("three results, 否") << three << false << 3;
        QTest::newRow("unscored, 是 not needed") << u"1#a#u#\r\n2#b#u#"_s << false << 0;
        QTest::newRow("no score file") << QString() << false << 0;
    }
    void asks_before_clearing_saved_results()
    {
        QFETCH(QString, scores);
        QFETCH(bool, answerYes);
        QFETCH(int, results);
        const QString typed = u"1#新#v#题#1.jpg\n2#人#w#题#2.jpg"_s;
        const QByteArray oldList = rt::encode_text(u"1#a#u#t#1.jpg"_s);
        TestContest c;
        c.answer_yes = answerYes;
        c.write_bytes(u"data/选手.txt"_s, oldList);
        if (!scores.isEmpty())
            c.write_text(u"data/打分.txt"_s, scores);
        MainWindow &w = c.start();
        open_contestant_setup(w);
        w.选手名单编辑框->set_text(typed);
        confirm_contestant_setup(w);

        if (results > 0) {
            QCOMPARE(c.messages.size(), 1);
            QVERIFY(c.messages.first().question);
            QCOMPARE(c.messages.first().text, question_text(results));
            QCOMPARE(c.messages.first().title, u"请确认"_s);
        } else {
            QVERIFY(c.messages.isEmpty());
        }
        const bool saved = results == 0 || answerYes;
        QCOMPARE(c.bytes(u"data/选手.txt"_s), saved ? rt::encode_text(u"1#新#v#题#1.jpg\r\n2#人#w#题#2.jpg"_s) : oldList);
        QCOMPARE(c.text(u"data/打分.txt"_s), saved ? u"1#新#v#\r\n2#人#w#"_s : scores);
        QCOMPARE(rt::shown(w.选手设置面板), !saved);
        QCOMPARE(w.选手名单编辑框->text(), typed);
    }

    // Lists pasted from elsewhere: the first bad line is refused with the
    // caret at its start, scrolled into view in a long list; a good list saves.
    void pasted_list_shows_its_bad_line_data()
    {
        QTest::addColumn<bool>("contestants");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("badLine"); // 0: saved
        QStringList long_list;
        for (int i = 1; i <= 2000; ++i)
            long_list << QString::number(i) + (i == 1500 ? u"\t名\t位\t题\tp.jpg"_s : u"#名#位#题#p.jpg"_s);
        QTest::newRow("tab-separated contestants") << true << u"1\t周小禾\t销售部\t青春的答卷\t1.jpg\n2\t陈  晖\t市场部\t路\t2.jpg"_s << 1;
        QTest::newRow("tab-separated judges") << false << u"1\t林一帆\t主任\t1.jpg\n2\t赵晓\t教授\t2.jpg"_s << 1;
        QTest::newRow("full-width ＃") << false << u"1＃林一帆＃主任＃1.jpg\n2＃赵晓＃教授＃2.jpg"_s << 1;
        QTest::newRow("line 1500 of 2000") << true << long_list.join(u'\n') << 1500;
        QTest::newRow("one good line") << true << u"1#周小禾#销售部#青春的答卷#1.jpg"_s << 0;
    }
    void pasted_list_shows_its_bad_line()
    {
        QFETCH(bool, contestants);
        QFETCH(QString, typed);
        QFETCH(int, badLine);
        TestContest c;
        MainWindow &w = c.start();
        const ListEditor e = list_editor(w, contestants);
        e.open(w);
        e.editor->set_text(typed);
        e.confirm(w);
        if (badLine == 0) {
            QVERIFY(c.messages.isEmpty());
            QCOMPARE(c.text(e.file), typed);
            return;
        }
        QCOMPARE(c.messages.size(), 1);
        QCOMPARE(c.messages.first().text, bad_line_text);
        QVERIFY(!QFile::exists(c.folder() + u'/' + e.file));
        const QTextCursor caret = e.editor->textCursor();
        QCOMPARE(caret.blockNumber() + 1, badLine);
        QCOMPARE(caret.positionInBlock(), 0);
        QVERIFY(e.editor->viewport()->rect().contains(e.editor->cursorRect()));
    }

    // A byte-order mark is no part of the list; bytes that are no GBK (a
    // UTF-8 file) are told once and never saved, until replaced.
    void editors_open_other_encodings_data()
    {
        QTest::addColumn<int>("editor"); // 0 judges, 1 contestants, 2 rules
        QTest::addColumn<bool>("utf8");
        for (int editor = 0; editor < 3; ++editor) {
            const char *name[] = {"judges", "contestants", "rules"};
            QTest::addRow("%s, byte-order mark", name[editor]) << editor << false;
            QTest::addRow("%s, UTF-8", name[editor]) << editor << true;
        }
    }
    void editors_open_other_encodings()
    {
        QFETCH(int, editor);
        QFETCH(bool, utf8);
        TestContest c;
        MainWindow &w = c.start();
        struct Editor {
            rt::MemoBox *box;
            void (*open)(MainWindow &);
            void (*confirm)(MainWindow &);
            QString file;
            QString path;
            QString text;
        };
        const Editor editors[] = {
            {w.评委名单编辑框, open_judge_setup, confirm_judge_setup, u"data/评委.txt"_s, paths::judges,
             u"01#林一帆#办公室主任#1.jpg\r\n02#赵晓#教授#2.jpg"_s},
            {w.选手名单编辑框, open_contestant_setup, confirm_contestant_setup, u"data/选手.txt"_s,
             paths::contestants, u"01#周小禾#销售部#青春的答卷#1.jpg\r\n02#陈  晖#市场部#路#2.jpg"_s},
            {w.规则编辑框, open_rules_setup, confirm_rules_setup, u"data/规则.txt"_s, paths::rules,
             u"一、每位选手限时五分钟。\r\n二、去掉一个最高分和一个最低分。"_s},
        };
        const Editor &e = editors[editor];
        const QByteArray fileBytes = utf8 ? e.text.toUtf8() : "\xEF\xBB\xBF" + rt::encode_text(e.text);
        c.write_bytes(e.file, fileBytes);
        e.open(w);
        if (!utf8) {
            QVERIFY(c.messages.isEmpty());
            QCOMPARE(e.box->text(), QString(e.text).replace(u"\r\n"_s, u"\n"_s));
            e.confirm(w);
            QVERIFY(c.messages.isEmpty());
            QCOMPARE(c.bytes(e.file), rt::encode_text(e.text)); // the mark is dropped
            return;
        }
        QCOMPARE(c.messages.size(), 1);
        QCOMPARE(c.messages.first().title, u"错误"_s);
        QVERIFY(c.messages.first().text.contains(data_path(e.path)));
        QVERIFY(c.messages.first().text.contains(u"另存为 GBK"_s));
        e.confirm(w); // still holding undecodable marks
        QCOMPARE(c.messages.size(), 2);
        QCOMPARE(c.messages.last().title, u"错误"_s);
        QVERIFY(c.messages.last().text.contains(data_path(e.path)));
        QCOMPARE(c.bytes(e.file), fileBytes);
        e.box->set_text(QString(e.text).replace(u"\r\n"_s, u"\n"_s)); // the operator mends it
        e.confirm(w);
        QCOMPARE(c.messages.size(), 2);
        QCOMPARE(c.bytes(e.file), rt::encode_text(e.text));
    }

    // On record 8 of 10 a 3-line list is saved: the index moves to record 3,
    // the step buttons follow it at once, and the page shows record 3.
    void shorter_list_moves_the_index_data()
    {
        QTest::addColumn<int>("page");
        for (int page = 0; page < int(record_pages.size()); ++page)
            QTest::newRow(record_pages[page].name) << page;
    }
    void shorter_list_moves_the_index()
    {
        QFETCH(int, page);
        const RecordPage &p = record_pages[page];
        TestContest c;
        write_list(c, p, 10);
        MainWindow &w = c.start();
        p.open(w);
        for (int step = 1; step < 8; ++step)
            QTest::mouseClick(w.下一个按钮, Qt::LeftButton);
        QCOMPARE(w.state.*p.index, 8);

        QStringList three;
        for (int n = 1; n <= 3; ++n)
            three << record_line(p, n);
        const ListEditor e = list_editor(w, !p.judges);
        e.open(w);
        e.editor->set_text(three.join(u'\n'));
        e.confirm(w);
        QVERIFY(!rt::shown(e.panel));
        QCOMPARE(w.state.*p.index, 3);
        QCOMPARE(p.shown_name(w), record_name(3)); // at once, not at the next page press
        QVERIFY(w.上一个按钮->isEnabled());
        QVERIFY(!w.下一个按钮->isEnabled());

        p.open(w);
        QCOMPARE(p.shown_name(w), record_name(3));
        QVERIFY(w.上一个按钮->isEnabled());
        QVERIFY(!w.下一个按钮->isEnabled());
        QTest::mouseClick(w.上一个按钮, Qt::LeftButton);
        QCOMPARE(p.shown_name(w), record_name(2));
    }

    // The scoring page on contestant 8 shows his saved scores. Once a list of
    // three is saved (the question answered 是), the page is on contestant 3
    // with nothing saved, so "出结果" cannot store contestant 8's scores on
    // contestant 3's line.
    void shorter_list_leaves_no_stale_scores()
    {
        const RecordPage &p = record_pages[3];
        TestContest c;
        c.answer_yes = true;
        write_list(c, p, 10);
        QStringList scores;
        for (int n = 1; n <= 10; ++n)
            scores << QString::number(n) + u"#名"_s + QString::number(n) + u"#单位"_s + QString::number(n) + u'#';
        scores[7] += u"9#8#7#6#7.5#2026-12-15 09:00:00"_s;
        c.write_text(u"data/打分.txt"_s, scores.join(u"\r\n"_s));
        MainWindow &w = c.start();
        p.open(w);
        for (int step = 1; step < 8; ++step)
            QTest::mouseClick(w.下一个按钮, Qt::LeftButton);
        QCOMPARE(w.分数列表->item_count(), 4);

        open_contestant_setup(w);
        w.选手名单编辑框->set_text(record_line(p, 1) + u'\n' + record_line(p, 2) + u'\n' + record_line(p, 3));
        confirm_contestant_setup(w);
        QCOMPARE(w.打分页选手->text(), u"3/名3"_s);
        QCOMPARE(w.分数列表->item_count(), 0);
        QCOMPARE(w.右屏分数列表->item_count(), 0);
        QTest::mouseClick(w.按钮打分计算, Qt::LeftButton);
        QCOMPARE(c.text(u"data/打分.txt"_s), u"1#名1#单位1#\r\n2#名2#单位2#\r\n3#名3#单位3#"_s);
    }

    // An index within the shorter list stays where it is.
    void index_within_the_saved_list_stays()
    {
        TestContest c;
        write_list(c, record_pages[0], 10);
        MainWindow &w = c.start();
        show_contestant_page(w);
        go_next(w);
        open_contestant_setup(w);
        w.选手名单编辑框->set_text(record_line(record_pages[0], 1) + u'\n' + record_line(record_pages[0], 2)
                                   + u'\n' + record_line(record_pages[0], 3));
        confirm_contestant_setup(w);
        QCOMPARE(w.state.current_contestant_index, 2);
        QCOMPARE(w.state.contestant_count, 10); // until the page loads again
    }

    // Panels as opened lie over each other; the contestant panel's 确定 still
    // shows below the shorter panels. A press on it, by mouse or key, brings
    // its panel to the front and saves nothing; the next press acts.
    void press_on_a_covered_panel_brings_it_forward_data()
    {
        QTest::addColumn<int>("topPanel");
        QTest::addColumn<bool>("byKey");
        const char *names[] = {"judge panel", "rules panel", "settings panel"};
        for (int top = 0; top < 3; ++top) {
            QTest::addRow("under the %s, mouse", names[top]) << top << false;
            QTest::addRow("under the %s, key", names[top]) << top << true;
        }
    }
    void press_on_a_covered_panel_brings_it_forward()
    {
        QFETCH(int, topPanel);
        QFETCH(bool, byKey);
        TestContest c;
        c.write_text(u"data/选手.txt"_s, u"1#周小禾#销售部#青春的答卷#1.jpg\r\n2#陈  晖#市场部#路#2.jpg"_s);
        c.write_text(u"data/打分.txt"_s, old_scores);
        MainWindow &w = c.start();
        void (*const opens[])(MainWindow &) = {open_judge_setup, open_rules_setup, open_settings_panel};
        QWidget *const tops[] = {w.评委设置面板, w.规则设置面板, w.比赛设置面板};
        open_contestant_setup(w);
        opens[topPanel](w);
        const QByteArray scores = c.bytes(u"data/打分.txt"_s);
        const QByteArray list = c.bytes(u"data/选手.txt"_s);
        rt::Button *covered = w.选手设置确定按钮;
        const QPoint centre = covered->mapTo(&w, covered->rect().center());
        const QPoint warning = w.分数清空提醒->mapTo(&w, QPoint(w.分数清空提醒->width() / 2, 1));
        QCOMPARE(w.childAt(centre), covered); // in view below the top panel
        QVERIFY(w.childAt(warning) != w.分数清空提醒); // its warning is not

        const auto press = [&] {
            if (byKey) {
                covered->setFocus();
                QTest::keyClick(covered, Qt::Key_Space);
            } else {
                QTest::mouseClick(covered, Qt::LeftButton);
            }
        };
        press();
        QVERIFY(c.messages.isEmpty());
        QCOMPARE(c.bytes(u"data/打分.txt"_s), scores);
        QCOMPARE(c.bytes(u"data/选手.txt"_s), list);
        QVERIFY(rt::shown(w.选手设置面板));
        QVERIFY(rt::shown(tops[topPanel]));
        QCOMPARE(w.childAt(warning), w.分数清空提醒);

        press(); // now on the front panel: the question comes, "否" keeps all
        QCOMPARE(c.messages.size(), 1);
        QVERIFY(c.messages.first().question);
        QCOMPARE(c.bytes(u"data/打分.txt"_s), scores);
    }

    // A list that was not saved is not taken over, and no saved score is wiped.
    void failed_list_write_keeps_panel_and_files_data() { open_loads_the_file_data(); }
    void failed_list_write_keeps_panel_and_files()
    {
        QFETCH(bool, contestants);
        TestContest c;
        c.answer_yes = true;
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
        const QList<RecordedMessage> errors = plain_messages(c);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().text, write_failure_text(e.data_path));
        QCOMPARE(errors.first().title, u"错误"_s);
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
        c.answer_yes = true;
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
        const QList<RecordedMessage> errors = plain_messages(c);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().text,
                 write_failure_text(paths::scores) + u'\n' + listNote + data_path(paths::contestants));
        QCOMPARE(errors.first().title, u"错误"_s);
        // The panel stays open with the typed text, so the operator can save again.
        QVERIFY(rt::shown(w.选手设置面板));
        QCOMPARE(w.选手名单编辑框->text(), typed);
        QCOMPARE(QDir(c.folder() + u"/data"_s).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{u"打分.txt"_s, u"选手.txt"_s})); // no temporary file left
    }
};

QTEST_MAIN(TestListEditors)
#include "test_list_editors.moc"
