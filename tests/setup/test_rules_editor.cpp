// The rules editor: loading, saving with CR LF, the two label sizes, and a
// failed write keeping the panel open.
#include "support/test_contest.h"

#include "runtime/files.h"
#include "runtime/text.h"
#include "setup/setup_panels.h"
#include "shell/data_files.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestRulesEditor : public QObject {
    Q_OBJECT

private slots:
    // The size is shown as stored, without the blanks around it; "关闭"
    // discards the edits.
    void open_loads_text_and_size()
    {
        TestContest c;
        c.write_text(u"data/规则.txt"_s, u"　　一、每位选手限时五分钟。\r\n　　二、评委当场亮分。"_s);
        c.write_settings({u"规则字号|规则字号| 40pt"_s});
        MainWindow &w = c.start();
        open_rules_setup(w);
        QVERIFY(rt::shown(w.规则设置面板));
        QCOMPARE(w.规则设置面板->mapTo(&w, QPoint(0, 0)), QPoint(304, 150));
        QCOMPARE(w.规则编辑框->text(), u"　　一、每位选手限时五分钟。\n　　二、评委当场亮分。"_s);
        QCOMPARE(w.规则字号编辑框->text(), u"40pt"_s);

        w.规则编辑框->set_text(u"changed"_s);
        w.规则字号编辑框->setText(u"12"_s);
        close_rules_setup(w);
        QVERIFY(!rt::shown(w.规则设置面板));
        open_rules_setup(w);
        QCOMPARE(w.规则编辑框->text(), u"　　一、每位选手限时五分钟。\n　　二、评委当场亮分。"_s);
        QCOMPARE(w.规则字号编辑框->text(), u"40pt"_s);
    }

    void confirm_saves_and_applies_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("operatorPoints");
        QTest::addColumn<int>("projectorPoints");
        QTest::newRow("40") << u"40"_s << 25 << 40;
        QTest::newRow("33") << u"33"_s << 20 << 33;
        QTest::newRow("empty") << QString() << 0 << 0;
    }
    // The text is saved with CR LF and shown at once on both rules labels.
    void confirm_saves_and_applies()
    {
        QFETCH(QString, size);
        QFETCH(int, operatorPoints);
        QFETCH(int, projectorPoints);
        TestContest c;
        c.write_settings({u"规则字号|规则字号|32"_s});
        MainWindow &w = c.start();
        open_rules_setup(w);
        w.规则编辑框->set_text(u"第一条\n第二条"_s);
        w.规则字号编辑框->setText(size);
        confirm_rules_setup(w);
        QVERIFY(c.messages.isEmpty());
        QCOMPARE(c.bytes(u"data/规则.txt"_s), rt::encode_text(u"第一条\r\n第二条"_s));
        QCOMPARE(read_setting(u"规则字号"_s, u"规则字号"_s), size);
        QVERIFY(!rt::shown(w.规则设置面板));
        QCOMPARE(rt::font_points(w.规则文本), operatorPoints);
        QCOMPARE(rt::font_points(w.右屏规则文本), projectorPoints);
        QCOMPARE(w.规则文本->text(), u"第一条\r\n第二条"_s);
        QCOMPARE(w.右屏规则文本->text(), u"第一条\r\n第二条"_s);
    }

    void failed_write_keeps_panel_data()
    {
        QTest::addColumn<QString>("failingFile");
        QTest::newRow("rules file") << paths::rules;
        QTest::newRow("settings file") << paths::settings;
    }
    // The operator is told, the panel stays open with the text, and the rules
    // labels keep what they showed.
    void failed_write_keeps_panel()
    {
        QFETCH(QString, failingFile);
        TestContest c;
        c.write_text(u"data/规则.txt"_s, u"旧规则"_s);
        c.write_settings({u"规则字号|规则字号|32"_s});
        MainWindow &w = c.start();
        w.规则文本->setText(u"旧规则"_s);
        const QString failingPath = data_path(failingFile);
        rt::WriteFailureInjection failing([failingPath](const QString &path) { return path == failingPath; });
        open_rules_setup(w);
        w.规则编辑框->set_text(u"新规则"_s);
        w.规则字号编辑框->setText(u"40"_s);
        confirm_rules_setup(w);
        QCOMPARE(c.messages.size(), 1);
        QCOMPARE(c.messages.first().text, write_failure_text(failingFile));
        QCOMPARE(c.messages.first().title, u"错误"_s);
        QVERIFY(rt::shown(w.规则设置面板));
        QCOMPARE(w.规则编辑框->text(), u"新规则"_s);
        QCOMPARE(w.规则文本->text(), u"旧规则"_s);
        QCOMPARE(read_setting(u"规则字号"_s, u"规则字号"_s), u"32"_s);
    }

    // A settings file that cannot be read would take the rules but refuse
    // their size: neither file changes, and the operator is told how to mend it.
    void unreadable_settings_file_saves_neither()
    {
        TestContest c;
        c.write_text(u"data/规则.txt"_s, u"旧规则"_s);
        const QByteArray foreign = u"[规则字号]\r\n规则字号=32\r\n"_s.toUtf8(); // as another editor saves it
        c.write_bytes(u"data/比赛信息.ini"_s, foreign);
        MainWindow &w = c.start();
        w.规则文本->setText(u"旧规则"_s);
        open_rules_setup(w);
        w.规则编辑框->set_text(u"新规则"_s);
        w.规则字号编辑框->setText(u"40"_s);
        confirm_rules_setup(w);
        QVERIFY(!c.messages.isEmpty());
        QCOMPARE(c.messages.last().text, settings_fault_text(SettingsFault::other_form));
        QVERIFY(rt::shown(w.规则设置面板));
        QCOMPARE(c.bytes(u"data/规则.txt"_s), rt::encode_text(u"旧规则"_s));
        QCOMPARE(c.bytes(u"data/比赛信息.ini"_s), foreign);
        QCOMPARE(w.规则文本->text(), u"旧规则"_s);
    }
};

QTEST_MAIN(TestRulesEditor)
#include "test_rules_editor.moc"
