// The start state, on an empty base folder, on a full settings file and on
// one the program cannot read.
#include "support/real_faults.h"
#include "support/test_contest.h"

#include "app/startup.h"
#include "runtime/text.h"
#include "shell/data_files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QList<rt::PictureBox *> all_page_panels(MainWindow &w)
{
    QList<rt::PictureBox *> panels;
    for (StagePage page : stage_pages)
        panels << w.operator_panel(page) << w.projector_panel(page);
    return panels;
}

const QByteArray byte_order_mark("\xEF\xBB\xBF");

// A settings file as the program writes it, with a title, an organiser, a
// yes option, a font size and a theme.
QString settings_text()
{
    return u"[比赛信息]\r\n比赛名称=青年演讲比赛\r\n主办单位=澜栖青联\r\n封面显示比赛名称=真\r\n"
           "[字号]\r\n主标题字号=40\r\n[界面风格]\r\n界面风格=橙\r\n"_s;
}

// Puts an entry of `kind` at `path`: "bytes" (a file holding `bytes`),
// "folder", "fifo", "link" (a symbolic link to the path `bytes`), "over cap"
// (a sparse file one byte over the read cap) or "missing".
void put_entry(const QString &path, const QString &kind, const QByteArray &bytes)
{
    if (kind == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == u"fifo") {
        QVERIFY(make_fifo(path));
    } else if (kind == u"link") {
        QVERIFY(QFile::link(QString::fromUtf8(bytes), path));
    } else if (kind != u"missing") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == u"over cap")
            QVERIFY(file.resize(rt::text_file_cap + 1));
        else
            QCOMPARE(file.write(bytes), bytes.size());
    }
}

// What lies at `path`, closely enough to see any change a save could make:
// its kind and size, and the bytes of a small regular file. Never opens
// anything but a regular file.
QString entry_at(const QString &path)
{
    const QFileInfo info(path);
    QString entry = info.isDir() ? u"folder"_s : info.isFile() ? u"file"_s : u"other"_s;
    entry += u' ' + QString::number(info.size());
    if (QFile file(path); info.isFile() && info.size() < 1024 * 1024 && file.open(QIODevice::ReadOnly))
        entry += u' ' + QString::fromLatin1(file.readAll().toHex());
    return entry;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void empty_base_folder();
    void full_settings_file();
    void unreadable_settings_are_told_data();
    void unreadable_settings_are_told();
    void pages_are_placed();
    void message_box_button_is_chinese();
    void edit_box_menu_is_chinese_data();
    void edit_box_menu_is_chinese();
};

void TestStartup::empty_base_folder()
{
    TestContest contest(false);
    MainWindow &w = contest.start();
    for (rt::PictureBox *panel : all_page_panels(w))
        QCOMPARE(rt::shown(panel), panel == w.封面页 || panel == w.右屏封面页);
    QVERIFY(!rt::shown(w.右屏2投影封面));
    for (rt::Label *label : title_labels(w).mid(4) + organiser_labels(w))
        QVERIFY2(!rt::shown(label), qPrintable(label->objectName()));
    QCOMPARE(rt::text_colour(w.规则文本), QColor(0, 0, 0));
    QVERIFY(!w.封面页->has_picture());
    QVERIFY(!rt::shown(w.启动提示面板));
    QVERIFY(w.不再显示选择框->isChecked());
    QVERIFY(!w.封面显示比赛名称选择框->isChecked());
    QVERIFY(!rt::shown(w.选手页秒表框));
    QVERIFY(!rt::shown(w.右屏选手页秒表框));
    QVERIFY(!w.按钮开始暂停->isEnabled());
    QVERIFY(!w.按钮归零->isEnabled());
    for (rt::Button *key : keypad_keys(w))
        QVERIFY2(!key->isEnabled(), qPrintable(key->objectName()));
    QVERIFY(!w.按钮打分计算->isEnabled());
    QVERIFY(w.编辑框单个分数->isEnabled());
    for (rt::Label *label : title_labels(w) + organiser_labels(w))
        QCOMPARE(label->text(), QString());
    QCOMPARE(contest.state.current_contestant_index, 1);
    QCOMPARE(contest.state.judge_card_index, 1);
    QCOMPARE(contest.state.overview_index, 1);
    QCOMPARE(contest.state.judge_count, 0);
    QCOMPARE(contest.state.contestant_count, 0);
    QCOMPARE(w.时钟定时器->interval_ms(), 1000);
    QCOMPARE(w.秒表定时器->interval_ms(), 0);
    QCOMPARE(w.时钟标签->text(), u"北京时间"_s);
}

void TestStartup::full_settings_file()
{
    TestContest contest;
    contest.write_settings({u"比赛信息|比赛名称|青年演讲比赛"_s, u"比赛信息|主办单位|澜栖青联"_s,
                            u"比赛信息|封面显示比赛名称|真"_s, u"比赛信息|封面显示主办单位|真"_s,
                            u"比赛信息|是否计时|真"_s, u"启动提示|启动提示|真"_s});
    contest.write_text(u"data/评委.txt"_s, u"1#甲#主任#1.jpg\r\n2#乙#主任#2.jpg\r\n3#丙#主任#3.jpg"_s);
    MainWindow &w = contest.start();
    for (rt::Label *label : title_labels(w)) {
        QCOMPARE(label->text(), u"青年演讲比赛"_s);
        QVERIFY(!label->isHidden());
    }
    for (rt::Label *label : organiser_labels(w)) {
        QCOMPARE(label->text(), u"澜栖青联"_s);
        QVERIFY(!label->isHidden());
    }
    QVERIFY(w.封面显示比赛名称选择框->isChecked());
    QVERIFY(w.封面显示主办单位选择框->isChecked());
    QVERIFY(rt::shown(w.启动提示面板));
    QVERIFY(!w.不再显示选择框->isChecked());
    QCOMPARE(w.启动提示面板->pos(), QPoint(352, 232));
    // The hint lies in front of the operator cover.
    const QWidgetList siblings = w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QVERIFY(siblings.indexOf(w.启动提示面板) > siblings.indexOf(w.封面页));
    QVERIFY(!w.选手页秒表框->isHidden());
    QVERIFY(!w.右屏选手页秒表框->isHidden());
    QVERIFY(w.按钮开始暂停->isEnabled());
    QVERIFY(w.按钮归零->isEnabled());
    QCOMPARE(contest.state.judge_count, 3);
    QCOMPARE(contest.state.judge_lines.size(), 3);
    for (rt::Button *key : keypad_keys(w))
        QVERIFY(!key->isEnabled());
}

void TestStartup::unreadable_settings_are_told_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // after the line naming the file; empty: none
    QTest::addColumn<bool>("valuesRead"); // those of settings_text()
    const QString text = settings_text();
    const QString resave = u"请用文本编辑器把它另存为 GBK 编码、CR LF 换行的文本文件，"
                           "再重新启动程序。在此之前，程序不会改写这个文件。"_s;
    const QString moveAway = u"请把它移走，或者换成本比赛的设置文件，再重新启动程序。"
                             "在此之前，程序不会保存设置。"_s;
    QTest::newRow("GBK after a byte-order mark")
        << u"bytes"_s << byte_order_mark + rt::encode_text(text) << QString() << true;
    QTest::newRow("GBK, CR LF, a blank after every header")
        << u"bytes"_s << rt::encode_text(QString(text).replace(u"]\r\n"_s, u"] \r\n"_s)) << QString() << true;
    QTest::newRow("missing") << u"missing"_s << QByteArray() << QString() << false;
    QTest::newRow("a byte-order mark alone") << u"bytes"_s << byte_order_mark << QString() << false;
    QTest::newRow("blank lines only") << u"bytes"_s << QByteArray(" \r\n\r\n") << QString() << false;
    QTest::newRow("only a comment") << u"bytes"_s << rt::encode_text(u"; 比赛设置\r\n"_s) << QString() << false;
    QTest::newRow("only a section of its own")
        << u"bytes"_s << rt::encode_text(u"[其他]\r\n版本=3\r\n"_s) << QString() << false;
    QTest::newRow("only the rules size, as the rules editor writes it")
        << u"bytes"_s << rt::encode_text(u"[规则字号]\r\n规则字号=32\r\n"_s) << QString() << false;
    QTest::newRow("UTF-8") << u"bytes"_s << text.toUtf8() << resave << false;
    QTest::newRow("UTF-8 after a byte-order mark") << u"bytes"_s << byte_order_mark + text.toUtf8() << resave << false;
    QTest::newRow("UTF-16 after its byte-order mark")
        << u"bytes"_s << "\xFF\xFE" + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2)
        << resave << false;
    QTest::newRow("UTF-16 without a byte-order mark")
        << u"bytes"_s << QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2) << resave << false;
    QTest::newRow("CR-only line breaks")
        << u"bytes"_s << rt::encode_text(QString(text).replace(u"\r\n"_s, u"\r"_s)) << resave << false;
    QTest::newRow("folder") << u"folder"_s << QByteArray() << u"它是一个文件夹，不是设置文件。"_s + moveAway << false;
    QTest::newRow("FIFO") << u"fifo"_s << QByteArray()
                          << u"它不是普通文件，而是管道、设备之类的特殊文件。"_s + moveAway << false;
    QTest::newRow("device") << u"link"_s << QByteArray("/dev/null")
                            << u"它不是普通文件，而是管道、设备之类的特殊文件。"_s + moveAway << false;
    QTest::newRow("over the read cap") << u"over cap"_s << QByteArray()
                                       << u"它大于 256 MB，不是设置文件。"_s + moveAway << false;
    // A regular file whose read fails (at offset 0, which no process maps).
    QTest::newRow("read fails") << u"link"_s << QByteArray("/proc/self/mem")
                                << u"程序读不出它的内容，可能是没有读取它的权限。"_s + moveAway << false;
}

// A settings file that is there but cannot be read is told once at start,
// with its cause, and never rewritten; 确定 of the settings panel tells it
// again and keeps the panel open, until the file is mended. A readable file
// (a leading byte-order mark skipped) is read whole and saved with one
// [比赛信息] section and no mark.
void TestStartup::unreadable_settings_are_told()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(bool, valuesRead);
    TestContest contest;
    const QString path = data_path(paths::settings);
    put_entry(path, kind, bytes);
    const HangWatchdog watchdog(60);
    MainWindow &w = contest.start();
    // The message loop's first round, which shows what start-up left for it.
    QCoreApplication::sendPostedEvents();

    const bool told = !message.isEmpty();
    const QString unreadable = u"无法读取设置文件："_s + path + u'\n' + message;
    QCOMPARE(contest.messages.size(), told ? 1 : 0);
    if (told) {
        QCOMPARE(contest.messages.first().text, unreadable);
        QCOMPARE(contest.messages.first().title, u"错误"_s);
    }
    if (valuesRead) {
        QCOMPARE(w.封面比赛名称->text(), u"青年演讲比赛"_s);
        QCOMPARE(w.封面主办单位->text(), u"澜栖青联"_s);
        QVERIFY(w.封面显示比赛名称选择框->isChecked());
        QCOMPARE(rt::font_points(w.封面比赛名称), 40);
        QCOMPARE(contest.state.theme_folder, u"\\skin\\橙\\"_s);
    }

    const QString before = entry_at(path);
    w.比赛设置按钮->click();
    w.比赛名称编辑框->setText(u"新标题"_s);
    w.比赛设置确定按钮->click();
    if (told) {
        QCOMPARE(contest.messages.size(), 2);
        QCOMPARE(contest.messages.last().text, unreadable);
        QVERIFY(rt::shown(w.比赛设置面板));
        QCOMPARE(entry_at(path), before);
        // Mended while the program runs: the next 确定 saves.
        QVERIFY(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
        put_entry(path, u"bytes"_s, rt::encode_text(settings_text()));
        w.比赛设置确定按钮->click();
        QCOMPARE(contest.messages.size(), 2);
    }
    QVERIFY(!rt::shown(w.比赛设置面板));
    const QByteArray saved = contest.bytes(u"data/比赛信息.ini"_s);
    QCOMPARE(saved.count(rt::encode_text(u"[比赛信息]"_s)), 1);
    QVERIFY(!saved.startsWith(byte_order_mark));
    QCOMPARE(read_setting(ContestSettings::info, ContestSettings::title), u"新标题"_s);
}

void TestStartup::pages_are_placed()
{
    TestContest contest;
    MainWindow &w = contest.start();
    for (StagePage page : stage_pages) {
        QCOMPARE(w.operator_panel(page)->geometry(), QRect(20, 118, 640, 480));
        QCOMPARE(w.projector_panel(page)->geometry(), QRect(0, 0, 1024, 768));
        QCOMPARE(w.projector_panel(page)->parentWidget(), w.投影半屏);
    }
    QCOMPARE(w.右屏2投影封面->geometry(), QRect(0, 0, 1024, 768));
}

// The real box that rt::show_message opens: while it waits for a click, a
// timer in its own event loop reads its button and closes it.
void TestStartup::message_box_button_is_chinese()
{
    install_qt_translations();
    QString buttonText;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(top);
            if (box && box->isVisible()) {
                buttonText = box->button(QMessageBox::Ok)->text();
                closer.stop();
                box->accept();
            }
        }
    });
    closer.start();
    rt::show_message(nullptr, u"无法保存文件"_s, u"错误"_s);
    QCOMPARE(buttonText, u"确定"_s);
}

void TestStartup::edit_box_menu_is_chinese_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("single line (score box, settings)") << u"edit"_s;
    QTest::newRow("multi-line (list and rules editors)") << u"memo"_s;
}

// The first entry of the menu a right click opens, in Qt's own wording.
void TestStartup::edit_box_menu_is_chinese()
{
    QFETCH(QString, box);
    install_qt_translations();
    rt::EditBox edit;
    rt::MemoBox memo;
    const std::unique_ptr<QMenu> menu(box == u"edit" ? edit.createStandardContextMenu()
                                                      : memo.createStandardContextMenu());
    // "撤消(&U)" followed by a tab and the shortcut.
    QCOMPARE(menu->actions().first()->text().section(u'(', 0, 0), u"撤消"_s);
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
