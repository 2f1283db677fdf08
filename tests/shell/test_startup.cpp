// The start state, on an empty base folder and on a full settings file.
#include "support/test_contest.h"

#include "app/startup.h"
#include "runtime/text.h"

#include <QApplication>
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

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void empty_base_folder();
    void full_settings_file();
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
