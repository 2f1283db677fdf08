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

#include <QHash>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray gbk(const QString &text) { return rt::encode_text(text); }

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

// Every setting of the panel: the value the hand-written files below hold,
// and the one the panel saves over it.
struct PanelSetting {
    QString section;
    QString key;
    QString typed;
    QString saved;
};

const QList<PanelSetting> &panel_settings()
{
    using namespace ContestSettings;
    static const QList<PanelSetting> settings{
        {info, title, u"第七届青年演讲比赛"_s, u"新标题"_s},
        {info, organiser, u"澜栖青联"_s, u"新单位"_s},
        {info, show_judge_names, u"假"_s, u"真"_s},
        {info, custom_cover, u"假"_s, u"真"_s},
        {info, cover_shows_title, u"真"_s, u"假"_s},
        {info, cover_shows_organiser, u"真"_s, u"假"_s},
        {info, stopwatch, u"真"_s, u"假"_s},
        {sizes, ranking_size, u"14"_s, u"12"_s},
        {sizes, title_size, u"40"_s, u"36"_s},
        {sizes, organiser_size, u"24"_s, u"20"_s},
        {theme, theme, u"橙"_s, u"青"_s},
    };
    return settings;
}

// The panel's control of each setting: an edit box, a check box (checked
// for "真") or, for the theme, the radio button of each word.
struct PanelControls {
    QHash<QString, rt::EditBox *> texts;
    QHash<QString, QCheckBox *> flags;
    QHash<QString, QRadioButton *> themes;
};

PanelControls panel_controls(MainWindow &w)
{
    using namespace ContestSettings;
    return {{{title, w.比赛名称编辑框}, {organiser, w.主办单位编辑框}, {ranking_size, w.排名字号编辑框},
             {title_size, w.主标题字号编辑框}, {organiser_size, w.副标题字号编辑框}},
            {{show_judge_names, w.显示评委姓名选择框}, {custom_cover, w.自定义封面选择框},
             {cover_shows_title, w.封面显示比赛名称选择框}, {cover_shows_organiser, w.封面显示主办单位选择框},
             {stopwatch, w.计时功能选择框}},
            {{u"蓝"_s, w.蓝色梦想单选框}, {u"青"_s, w.青青子衿单选框}, {u"橙"_s, w.鲜橙果味单选框}}};
}

// What the panel shows for a setting: its text, "真" or "假", or the word
// of the checked theme.
QString panel_value(MainWindow &w, const QString &key)
{
    const PanelControls controls = panel_controls(w);
    if (controls.texts.contains(key))
        return controls.texts[key]->text();
    if (controls.flags.contains(key))
        return controls.flags[key]->isChecked() ? u"真"_s : u"假"_s;
    for (auto radio = controls.themes.cbegin(); radio != controls.themes.cend(); ++radio) {
        if (radio.value()->isChecked())
            return radio.key();
    }
    return {};
}

void set_panel_value(MainWindow &w, const QString &key, const QString &value)
{
    const PanelControls controls = panel_controls(w);
    if (controls.texts.contains(key))
        controls.texts[key]->setText(value);
    else if (controls.flags.contains(key))
        controls.flags[key]->setChecked(value == u"真");
    else
        controls.themes[value]->setChecked(true);
}

// A settings file with every panel setting, typed in the given forms:
// `header` of the section ("%1" its name), `entry` of each key ("%1" the key,
// "%2" the value), lines ended by `lineBreak`; with the typed or the saved values.
QString typed_settings(const QString &header, const QString &entry, const QString &lineBreak, bool saved)
{
    QString text;
    QString section;
    for (const PanelSetting &setting : panel_settings()) {
        if (setting.section != section) {
            section = setting.section;
            text += header.arg(section) + lineBreak;
        }
        text += entry.arg(setting.key, saved ? setting.saved : setting.typed) + lineBreak;
    }
    return text;
}

QStringList all_keys()
{
    QStringList keys;
    for (const PanelSetting &setting : panel_settings())
        keys << setting.key;
    return keys;
}

// The sections a save adds to a file that holds none of them, in the order
// the panel writes its keys.
QString added_sections()
{
    return u"[比赛信息]\r\n比赛名称=新标题\r\n显示评委姓名=真\r\n主办单位=新单位\r\n自定义封面=真\r\n"
           "封面显示比赛名称=假\r\n封面显示主办单位=假\r\n是否计时=假\r\n"
           "[字号]\r\n排名字号=12\r\n主标题字号=36\r\n副标题字号=20\r\n"
           "[界面风格]\r\n界面风格=青\r\n"_s;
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
            << QStringList{u"比赛信息|是否计时|真　"_s, u"比赛信息|显示评委姓名|1"_s,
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

    // Settings files typed by hand: at start no message, the values as
    // meant; a save changes only the values (the file's own forms, comments
    // and other lines kept) and adds, after what is there, the keys and
    // sections the file lacks.
    void hand_written_file_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QStringList>("read"); // the keys whose typed values are read
        struct Form {
            const char *name;
            QString header;
            QString entry;
            QString lineBreak = u"\r\n"_s;
            QString prefix = {};
            QString suffix = {};
        };
        const Form forms[] = {
            {"as the program writes it", u"[%1]"_s, u"%1=%2"_s},
            {"blanks around =", u"[%1]"_s, u"%1 = %2"_s},
            {"tabs around =", u"[%1]"_s, u"%1\t=\t%2"_s},
            {"blank after the headers", u"[%1] "_s, u"%1=%2"_s},
            {"tab after the headers", u"[%1]\t"_s, u"%1=%2"_s},
            {"blanks inside the brackets", u"[ %1 ]"_s, u"%1=%2"_s},
            {"blanks before the headers and the keys", u" [%1]"_s, u"  %1=%2"_s},
            {"blank after the values", u"[%1]"_s, u"%1=%2 "_s},
            {"all of them, LF line breaks", u" [ %1 ]\t"_s, u"\t%1 = %2 "_s, u"\n"_s},
            {"a second line of each key", u"[%1] "_s, u"%1 = %2\r\n%1=第二行"_s},
            {"comments, other programs' lines, a second [比赛信息]", u"[%1] "_s,
             u"; %1=注释里的旧值\r\n%1 = %2\r\n# %1=另一种注释"_s, u"\r\n"_s,
             u"; 比赛设置，手工编写\r\n# [字号]\r\n[其他程序]\r\n比赛名称=别的程序\r\n\r\n"_s,
             u"\r\n[比赛信息]\r\n比赛名称=后面的一节\r\n; 结尾"_s},
        };
        for (const Form &form : forms) {
            QTest::newRow(form.name)
                << gbk(form.prefix + typed_settings(form.header, form.entry, form.lineBreak, false) + form.suffix)
                << gbk(form.prefix + typed_settings(form.header, form.entry, form.lineBreak, true) + form.suffix)
                << all_keys();
        }
        const QByteArray plain = gbk(typed_settings(u"[%1]"_s, u"%1=%2"_s, u"\r\n"_s, false));
        QTest::newRow("a UTF-8 mark before GBK: dropped")
            << "\xEF\xBB\xBF" + plain << gbk(typed_settings(u"[%1]"_s, u"%1=%2"_s, u"\r\n"_s, true))
            << all_keys();

        const QString ownSection = u"; 由其他程序生成\r\n[其他]\r\n版本=3\r\n"_s;
        QTest::newRow("a comment and a section of its own")
            << gbk(ownSection) << gbk(ownSection + added_sections()) << QStringList();
        QTest::newRow("a comment alone, no line break")
            << gbk(u";只有注释"_s) << gbk(u";只有注释\r\n"_s + added_sections()) << QStringList();
        QTest::newRow("empty") << QByteArray() << gbk(added_sections()) << QStringList();
        QTest::newRow("some keys, blanks after the headers")
            << gbk(u"[比赛信息] \r\n比赛名称 = 第七届青年演讲比赛\r\n\r\n[界面风格] \r\n界面风格 = 橙\r\n"_s)
            << gbk(u"[比赛信息] \r\n比赛名称 = 新标题\r\n显示评委姓名=真\r\n主办单位=新单位\r\n"
                   "自定义封面=真\r\n封面显示比赛名称=假\r\n封面显示主办单位=假\r\n是否计时=假\r\n"
                   "\r\n[界面风格] \r\n界面风格 = 青\r\n"
                   "[字号]\r\n排名字号=12\r\n主标题字号=36\r\n副标题字号=20\r\n"_s)
            << QStringList{ContestSettings::title, ContestSettings::theme};
    }
    void hand_written_file()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QStringList, read);
        TestContest c;
        c.write_bytes(u"data/比赛信息.ini"_s, before);
        MainWindow &w = c.start();
        QCoreApplication::sendPostedEvents(); // the start-up's message, if any
        QCOMPARE(c.messages.size(), 0);
        const bool titleRead = read.contains(ContestSettings::title);
        QCOMPARE(w.封面比赛名称->text(), titleRead ? panel_settings().first().typed : QString());

        w.比赛设置按钮->click();
        QStringList shown;
        QStringList expected;
        for (const PanelSetting &setting : panel_settings()) {
            const bool flag = panel_controls(w).flags.contains(setting.key);
            shown << setting.key + u'=' + panel_value(w, setting.key);
            expected << setting.key + u'='
                            + (read.contains(setting.key) ? setting.typed : flag ? u"假"_s : QString());
            set_panel_value(w, setting.key, setting.saved);
        }
        QCOMPARE(shown, expected);
        w.比赛设置确定按钮->click();
        QCOMPARE(c.messages.size(), 0);
        QVERIFY(!rt::shown(w.比赛设置面板));
        QCOMPARE(c.bytes(u"data/比赛信息.ini"_s), after);
    }

    void open_takes_the_theme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("checkedRadio"); // 1 to 3
        QTest::addColumn<QString>("folder");
        QTest::newRow("蓝") << u"蓝"_s << 1 << u"\\skin\\蓝\\"_s;
        QTest::newRow("青") << u"青"_s << 2 << u"\\skin\\青\\"_s;
        QTest::newRow("橙") << u"橙"_s << 3 << u"\\skin\\橙\\"_s;
        QTest::newRow("青 between blanks") << u" 青\t"_s << 2 << u"\\skin\\青\\"_s;
        QTest::newRow("青 with a full-width blank: unchanged") << u"青　"_s << 3 << u"before"_s;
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

    // A stored size that is no short integer ("40号") stays as stored while the
    // box is untouched, but typing never makes a text that is not one.
    void size_boxes_take_only_short_integers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("typed"); // "<" is a backspace
        QTest::addColumn<QString>("saved");
        QTest::newRow("untouched") << u"40号"_s << false << QString() << u"40号"_s;
        QTest::newRow("letters after a sign") << u"40号"_s << false << u"px"_s << u"40号"_s;
        QTest::newRow("digit after a sign") << u"40号"_s << false << u"5"_s << u"40号"_s;
        QTest::newRow("sign taken away") << u"40号"_s << false << u"<"_s << u"40"_s;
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

    // A title or organiser typed into the file in another encoding holds
    // bytes that are no GBK: the panel tells it at the opening, and its
    // "确定" keeps the file while a mark stands for them, then saves once the
    // operator has typed the text anew.
    void undecodable_free_text_is_not_saved_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("title") << u"比赛名称"_s;
        QTest::newRow("organiser") << u"主办单位"_s;
    }
    void undecodable_free_text_is_not_saved()
    {
        QFETCH(QString, key);
        TestContest c;
        // "第七届" in UTF-8: its last bytes are no GB18030 character.
        const QByteArray file = gbk(u"[比赛信息]\r\n"_s + key + u'=') + u"第七届"_s.toUtf8() + "\r\n";
        c.write_bytes(u"data/比赛信息.ini"_s, file);
        MainWindow &w = c.start();
        open_settings_panel(w);
        QCOMPARE(c.messages.size(), 1);
        QVERIFY(c.messages.first().text.startsWith(u"这个文件中有无法按 GBK 编码读出的字节"_s));
        QVERIFY(c.messages.first().text.contains(data_path(paths::settings)));

        save_settings(w);
        QCOMPARE(c.messages.size(), 2);
        QVERIFY(c.messages.last().text.startsWith(u"编辑框中还有带问号的菱形"_s));
        QCOMPARE(c.messages.last().title, u"错误"_s);
        QVERIFY(rt::shown(w.比赛设置面板));
        QCOMPARE(c.bytes(u"data/比赛信息.ini"_s), file);

        (key == u"比赛名称"_s ? w.比赛名称编辑框 : w.主办单位编辑框)->setText(u"第七届"_s);
        save_settings(w);
        QCOMPARE(c.messages.size(), 2);
        QVERIFY(!rt::shown(w.比赛设置面板));
        QCOMPARE(read_setting(u"比赛信息"_s, key), u"第七届"_s);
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
