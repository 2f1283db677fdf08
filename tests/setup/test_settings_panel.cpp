// The contest settings panel and the start-up hint panel: filling from the
// settings file, saving exactly the keys of the panel, what a failed write
// keeps, and the hint's setting.
#include "support/real_faults.h"
#include "support/test_contest.h"

#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/text.h"
#include "setup/setup_panels.h"
#include "shell/data_files.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The settings file as "[section]key=value" entries in file order.
QStringList ini_entries(const QByteArray &bytes)
{
    QStringList entries;
    QString section;
    for (const QString &line : rt::split_text(rt::decode_text(bytes), u"\r\n"_s)) {
        if (line.startsWith(u'['))
            section = line;
        else if (!line.isEmpty())
            entries.append(section + line);
    }
    return entries;
}

QList<QCheckBox *> five_boxes(MainWindow &w)
{
    // In the order the panel fills them.
    return {w.计时功能选择框, w.显示评委姓名选择框, w.自定义封面选择框, w.封面显示比赛名称选择框, w.封面显示主办单位选择框};
}

QList<bool> checked_states(const QList<QCheckBox *> &boxes)
{
    QList<bool> states;
    for (const QCheckBox *box : boxes)
        states.append(box->isChecked());
    return states;
}

} // namespace

class TestSettingsPanel : public QObject {
    Q_OBJECT

private slots:
    void open_fills_from_file_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("texts"); // 排名字号编辑框, 4, 2, 11, 13
        QTest::addColumn<QList<bool>>("flags");  // 计时功能选择框, 6, 4, 3, 2
        QTest::newRow("full file")
            << QStringList{u"比赛信息|比赛名称|第一届 演讲比赛"_s, u"比赛信息|主办单位|工会　宣传部"_s,
                           u"比赛信息|是否计时|真"_s, u"比赛信息|显示评委姓名|假"_s,
                           u"比赛信息|自定义封面|真"_s, u"比赛信息|封面显示比赛名称|真"_s,
                           u"比赛信息|封面显示主办单位|假"_s, u"字号|排名字号|14"_s,
                           u"字号|主标题字号|40"_s, u"字号|副标题字号|24"_s}
            << QStringList{u"14"_s, u"第一届 演讲比赛"_s, u"工会　宣传部"_s, u"40"_s, u"24"_s}
            << QList<bool>{true, false, true, true, false};
        QTest::newRow("no file") << QStringList() << QStringList(5, QString())
                                 << QList<bool>(5, false);
        QTest::newRow("flags not exactly 真")
            << QStringList{u"比赛信息|是否计时|真 "_s, u"比赛信息|显示评委姓名|1"_s,
                           u"比赛信息|自定义封面|yes"_s, u"比赛信息|封面显示比赛名称|True"_s,
                           u"比赛信息|封面显示主办单位|"_s}
            << QStringList(5, QString()) << QList<bool>(5, false);
    }
    // Every control shows the file's value, whatever it showed before.
    void open_fills_from_file()
    {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, texts);
        QFETCH(QList<bool>, flags);
        TestContest c;
        MainWindow &w = c.start();
        if (!settings.isEmpty())
            c.write_settings(settings);
        for (rt::EditBox *box : {w.排名字号编辑框, w.比赛名称编辑框, w.主办单位编辑框, w.主标题字号编辑框, w.副标题字号编辑框})
            box->setText(u"9"_s);
        const QList<QCheckBox *> boxes = five_boxes(w);
        for (qsizetype i = 0; i < boxes.size(); ++i)
            boxes[i]->setChecked(!flags[i]);
        w.封面比赛名称->setVisible(!flags[3]);
        w.封面主办单位->setVisible(!flags[4]);

        open_settings_panel(w);
        QVERIFY(rt::shown(w.比赛设置面板));
        QCOMPARE(w.比赛设置面板->mapTo(&w, QPoint(0, 0)), QPoint(318, 150));
        QCOMPARE((QStringList{w.排名字号编辑框->text(), w.比赛名称编辑框->text(), w.主办单位编辑框->text(),
                              w.主标题字号编辑框->text(), w.副标题字号编辑框->text()}),
                 texts);
        QCOMPARE(checked_states(five_boxes(w)), flags);
        QCOMPARE(rt::shown(w.封面比赛名称), flags[3]);
        QCOMPARE(rt::shown(w.封面主办单位), flags[4]);
        QVERIFY(c.messages.isEmpty());
    }

    void open_takes_the_theme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("checkedRadio"); // 1 to 3
        QTest::addColumn<QString>("folder");
        QTest::newRow("蓝") << u"蓝"_s << 1 << u"\\skin\\蓝\\"_s;
        QTest::newRow("青") << u"青"_s << 2 << u"\\skin\\青\\"_s;
        QTest::newRow("橙") << u"橙"_s << 3 << u"\\skin\\橙\\"_s;
        QTest::newRow("青 with a blank: unchanged") << u"青 "_s << 3 << u"before"_s;
        QTest::newRow("empty: unchanged") << QString() << 3 << u"before"_s;
    }
    void open_takes_the_theme()
    {
        QFETCH(QString, theme);
        QFETCH(int, checkedRadio);
        QFETCH(QString, folder);
        TestContest c;
        MainWindow &w = c.start();
        c.write_settings({u"界面风格|界面风格|"_s + theme});
        w.鲜橙果味单选框->setChecked(true);
        w.state.theme_folder = u"before"_s;
        open_settings_panel(w);
        const QList<bool> radios{w.蓝色梦想单选框->isChecked(), w.青青子衿单选框->isChecked(), w.鲜橙果味单选框->isChecked()};
        QList<bool> expected(3, false);
        expected[checkedRadio - 1] = true;
        QCOMPARE(radios, expected);
        QCOMPARE(w.state.theme_folder, folder);
    }

    // Filling 计时功能选择框 from the file is not the operator's click: the stopwatch
    // controls stay as they are. "关闭" saves nothing.
    void open_leaves_stopwatch_and_close_saves_nothing()
    {
        TestContest c;
        MainWindow &w = c.start(); // no file: stopwatch hidden and disabled
        c.write_settings({u"比赛信息|是否计时|真"_s});
        const QByteArray file = c.bytes(u"data/比赛信息.ini"_s);
        open_settings_panel(w);
        QVERIFY(w.计时功能选择框->isChecked());
        QVERIFY(!rt::shown(w.选手页秒表框));
        QVERIFY(!rt::shown(w.右屏选手页秒表框));
        QVERIFY(!w.按钮开始暂停->isEnabled());
        QVERIFY(!w.按钮归零->isEnabled());

        w.比赛名称编辑框->setText(u"不保存"_s);
        w.显示评委姓名选择框->setChecked(true);
        close_settings_panel(w);
        QVERIFY(!rt::shown(w.比赛设置面板));
        QCOMPARE(c.bytes(u"data/比赛信息.ini"_s), file);
    }

    // Open, change, save: the file holds exactly the panel's keys, the panel
    // and the title labels show what the file gives back, and the new theme
    // is applied. The projector cover captions keep their visibility.
    void save_round_trip()
    {
        TestContest c;
        MainWindow &w = c.start();
        open_settings_panel(w);
        w.比赛名称编辑框->setText(u"第一届 演讲比赛"_s);
        w.主办单位编辑框->setText(u"工会　宣传部"_s);
        w.主标题字号编辑框->setText(u"40"_s);
        w.副标题字号编辑框->setText(u"24"_s);
        w.排名字号编辑框->setText(u"14"_s);
        w.计时功能选择框->setChecked(true);
        w.显示评委姓名选择框->setChecked(true);
        w.封面显示比赛名称选择框->setChecked(true);
        w.鲜橙果味单选框->setChecked(true);
        save_settings(w);

        QVERIFY(c.messages.isEmpty());
        QCOMPARE(ini_entries(c.bytes(u"data/比赛信息.ini"_s)),
                 (QStringList{
                     u"[比赛信息]比赛名称=第一届 演讲比赛"_s, u"[比赛信息]显示评委姓名=真"_s,
                     u"[比赛信息]主办单位=工会　宣传部"_s, u"[比赛信息]自定义封面=假"_s,
                     u"[比赛信息]封面显示比赛名称=真"_s, u"[比赛信息]封面显示主办单位=假"_s,
                     u"[比赛信息]是否计时=真"_s, u"[字号]排名字号=14"_s, u"[字号]主标题字号=40"_s,
                     u"[字号]副标题字号=24"_s, u"[界面风格]界面风格=橙"_s}));
        QVERIFY(!rt::shown(w.比赛设置面板));
        QCOMPARE(w.state.theme_folder, u"\\skin\\橙\\"_s);
        for (rt::Label *label : title_labels(w))
            QCOMPARE(label->text(), u"第一届 演讲比赛"_s);
        for (rt::Label *label : organiser_labels(w))
            QCOMPARE(label->text(), u"工会　宣传部"_s);
        QVERIFY(rt::shown(w.封面比赛名称));
        QVERIFY(!rt::shown(w.右屏封面比赛名称));
        QVERIFY(!rt::shown(w.右屏2投影封面比赛名称));
        QVERIFY(!rt::shown(w.封面主办单位));

        for (rt::EditBox *box : {w.排名字号编辑框, w.比赛名称编辑框, w.主办单位编辑框, w.主标题字号编辑框, w.副标题字号编辑框})
            box->clear();
        for (QCheckBox *box : five_boxes(w))
            box->setChecked(false);
        w.蓝色梦想单选框->setChecked(true);
        open_settings_panel(w);
        QCOMPARE((QStringList{w.排名字号编辑框->text(), w.比赛名称编辑框->text(), w.主办单位编辑框->text(),
                              w.主标题字号编辑框->text(), w.副标题字号编辑框->text()}),
                 (QStringList{u"14"_s, u"第一届 演讲比赛"_s, u"工会　宣传部"_s, u"40"_s, u"24"_s}));
        QCOMPARE(checked_states(five_boxes(w)), (QList<bool>{true, true, false, true, false}));
        QVERIFY(w.鲜橙果味单选框->isChecked());
    }

    // A stored size that is no short integer ("40 ") stays as stored while the
    // box is untouched, but typing never makes a text that is not one.
    void size_boxes_take_only_short_integers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("typed"); // "<" is a backspace
        QTest::addColumn<QString>("saved");
        QTest::newRow("untouched") << u"40 "_s << false << QString() << u"40 "_s;
        QTest::newRow("letters after a blank") << u"40 "_s << false << u"px"_s << u"40 "_s;
        QTest::newRow("digit after a blank") << u"40 "_s << false << u"5"_s << u"40 "_s;
        QTest::newRow("blank taken away") << u"40 "_s << false << u"<"_s << u"40"_s;
        QTest::newRow("text replaced") << u"大"_s << true << u"36"_s << u"36"_s;
        QTest::newRow("letters after a number") << u"40"_s << false << u"x"_s << u"40"_s;
        QTest::newRow("past the highest") << u"3276"_s << false << u"8"_s << u"3276"_s;
    }

    void size_boxes_take_only_short_integers()
    {
        QFETCH(QString, stored);
        QFETCH(bool, selectAll);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        TestContest c;
        c.write_settings({u"字号|主标题字号|"_s + stored, u"字号|副标题字号|"_s + stored,
                          u"字号|排名字号|"_s + stored});
        MainWindow &w = c.start();
        w.比赛设置按钮->click();
        for (rt::EditBox *box : {w.主标题字号编辑框, w.副标题字号编辑框, w.排名字号编辑框}) {
            box->setFocus();
            QTest::keyClick(box, selectAll ? Qt::Key_A : Qt::Key_End,
                            selectAll ? Qt::ControlModifier : Qt::NoModifier);
            for (const QChar key : typed) {
                if (key == u'<')
                    QTest::keyClick(box, Qt::Key_Backspace);
                else
                    QTest::keyClicks(box, QString(key));
            }
        }
        w.比赛设置确定按钮->click();

        for (const QString &key : {u"主标题字号"_s, u"副标题字号"_s, u"排名字号"_s})
            QCOMPARE(read_setting(ContestSettings::sizes, key), saved);
    }

    void save_without_radio_keeps_theme_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("theme");
        QTest::newRow("no theme stored") << QStringList() << QString();
        QTest::newRow("橙 stored") << QStringList{u"界面风格|界面风格|橙"_s} << u"橙"_s;
    }
    void save_without_radio_keeps_theme()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, theme);
        TestContest c;
        if (!settings.isEmpty())
            c.write_settings(settings);
        MainWindow &w = c.start();
        save_settings(w);
        const QStringList entries = ini_entries(c.bytes(u"data/比赛信息.ini"_s));
        QCOMPARE(entries.filter(u"[界面风格]"_s),
                 theme.isEmpty() ? QStringList() : QStringList{u"[界面风格]界面风格="_s + theme});
        QCOMPARE(entries.size(), theme.isEmpty() ? 10 : 11);
    }

    // One message naming the file; the panel stays open and nothing after
    // the writes is done (the title labels keep the old title).
    void failed_write_keeps_panel_open()
    {
        TestContest c;
        c.write_settings({u"比赛信息|比赛名称|旧标题"_s});
        MainWindow &w = c.start();
        const QString settingsPath = data_path(paths::settings);
        rt::WriteFailureInjection failing([settingsPath](const QString &path) { return path == settingsPath; });
        open_settings_panel(w);
        w.比赛名称编辑框->setText(u"新标题"_s);
        w.青青子衿单选框->setChecked(true);
        save_settings(w);
        QCOMPARE(c.messages.size(), 1);
        QCOMPARE(c.messages.first().text, write_failure_text(paths::settings));
        QCOMPARE(c.messages.first().title, u"错误"_s);
        QVERIFY(rt::shown(w.比赛设置面板));
        QCOMPARE(w.比赛名称编辑框->text(), u"新标题"_s);
        for (rt::Label *label : title_labels(w))
            QCOMPARE(label->text(), u"旧标题"_s);
        QCOMPARE(read_setting(u"比赛信息"_s, u"比赛名称"_s), u"旧标题"_s);
    }

    // A disk that has room for the new title but not for all the new values:
    // the save is one write, so the file keeps every old byte and the next
    // start shows the old settings, not half of the new ones.
    void full_disk_keeps_every_old_value()
    {
        TestContest c;
        c.write_settings({u"比赛信息|比赛名称|旧标题"_s, u"比赛信息|显示评委姓名|假"_s,
                          u"比赛信息|主办单位|旧单位"_s, u"比赛信息|自定义封面|假"_s,
                          u"比赛信息|封面显示比赛名称|假"_s, u"比赛信息|封面显示主办单位|假"_s,
                          u"比赛信息|是否计时|假"_s, u"字号|排名字号|9"_s, u"字号|主标题字号|9"_s,
                          u"字号|副标题字号|9"_s, u"界面风格|界面风格|蓝"_s});
        const QByteArray oldFile = c.bytes(u"data/比赛信息.ini"_s);
        MainWindow &w = c.start();
        open_settings_panel(w);
        const QString newTitle(10000, u'题');
        w.比赛名称编辑框->setText(newTitle);
        w.主办单位编辑框->setText(u"新单位"_s);
        for (rt::EditBox *box : {w.排名字号编辑框, w.主标题字号编辑框, w.副标题字号编辑框})
            box->setText(u"40"_s);
        for (QCheckBox *box : five_boxes(w))
            box->setChecked(true);
        w.鲜橙果味单选框->setChecked(true);
        {
            // Room for the file with the new title alone.
            const FileSizeLimit fullDisk(
                rt::ini_with_value(oldFile, u"比赛信息"_s, u"比赛名称"_s, newTitle).size());
            QVERIFY(fullDisk.active());
            save_settings(w);
        }
        QCOMPARE(c.messages.size(), 1);
        QCOMPARE(c.messages.first().text, write_failure_text(paths::settings));
        QVERIFY(rt::shown(w.比赛设置面板));
        QCOMPARE(c.bytes(u"data/比赛信息.ini"_s), oldFile);

        c.stop();
        MainWindow &again = c.start();
        open_settings_panel(again);
        QCOMPARE(again.比赛名称编辑框->text(), u"旧标题"_s);
        QCOMPARE(again.主办单位编辑框->text(), u"旧单位"_s);
        QCOMPARE(checked_states(five_boxes(again)), QList<bool>(5, false));
        QVERIFY(again.蓝色梦想单选框->isChecked());
    }

    void startup_hint_confirm_data()
    {
        QTest::addColumn<bool>("doNotShow");
        QTest::addColumn<bool>("writeFails");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("messages");
        QTest::newRow("untouched: shown again") << false << false << u"真"_s << 0;
        QTest::newRow("不再显示") << true << false << u"假"_s << 0;
        QTest::newRow("write fails") << true << true << u"真"_s << 1;
    }
    // The panel hides in every case; a failed write is reported.
    void startup_hint_confirm()
    {
        QFETCH(bool, doNotShow);
        QFETCH(bool, writeFails);
        QFETCH(QString, stored);
        QFETCH(int, messages);
        TestContest c;
        c.write_settings({u"启动提示|启动提示|真"_s});
        MainWindow &w = c.start();
        QVERIFY(rt::shown(w.启动提示面板));
        const QString settingsPath = data_path(paths::settings);
        rt::WriteFailureInjection failing(
            [settingsPath, writeFails](const QString &path) { return writeFails && path == settingsPath; });
        w.不再显示选择框->setChecked(doNotShow);
        confirm_startup_hint(w);
        QCOMPARE(read_setting(u"启动提示"_s, u"启动提示"_s), stored);
        QVERIFY(!rt::shown(w.启动提示面板));
        QCOMPARE(c.messages.size(), messages);
        if (messages)
            QCOMPARE(c.messages.first().text, write_failure_text(paths::settings));
    }
};

QTEST_MAIN(TestSettingsPanel)
#include "test_settings_panel.moc"
