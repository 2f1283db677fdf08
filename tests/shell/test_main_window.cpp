/*
 * Tests the main window of the contest program: its two-half geometry, the controls bound by
 * object name, the operator and 右屏 copies of each mirrored control, the start flags, texts and
 * fonts listed in data tables, input filtering, page switching and picture decoding. Most tests
 * build a bare MainWindow on a TestContest's state. Those that need the started program call
 * contest.start() instead, and the keypad test calls bind_events first. The helpers walk the
 * CONTEST_MIRRORED_CONTROLS list and tell whether a widget is one of the page panels. Each
 * data-driven test pairs a _data slot that adds rows with a slot of the same name that QFETCHes
 * them.
 */
#include "app/event_bindings.h"
#include "shell/main_window.h"
#include "support/test_contest.h"

#include <QApplication>
#include <QSet>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// Registers StagePage with the meta-type system; without it QTest::addColumn<StagePage> and
// QFETCH(StagePage, …) do not compile.
Q_DECLARE_METATYPE(StagePage)

namespace {

// The pages every loop here visits, both for the panel lookups and for the data rows. A StagePage
// value left out of this array is never checked by any test.
const StagePage allPages[] = {StagePage::Cover,   StagePage::ContestantOverview, StagePage::JudgeOverview,
                              StagePage::Ranking, StagePage::Contestant,         StagePage::Scoring,
                              StagePage::Rules};

// Gives the row tags of the page-driven tests, for example "ranking under the overlay".
QByteArray page_name(StagePage page)
{
    switch (page) {
    case StagePage::Cover: return "cover";
    case StagePage::ContestantOverview: return "contestant overview";
    case StagePage::JudgeOverview: return "judge overview";
    case StagePage::Ranking: return "ranking";
    case StagePage::Contestant: return "contestant";
    case StagePage::Scoring: return "scoring";
    case StagePage::Rules: return "rules";
    }
    // Reached only for a value outside the listed cases, and then gives an empty tag.
    return {};
}

// Looks the widget up by objectName through the whole tree and returns null when no widget has
// that name; callers QVERIFY the result. Because findChild returns the first match,
// object_names_are_unique is what makes this lookup unambiguous.
QWidget *control(const MainWindow &w, const QString &name)
{
    return w.findChild<QWidget *>(name);
}

// Every stage page element pair, as (operator copy, projector copy).
QList<QPair<QWidget *, QWidget *>> mirrored_pairs(const MainWindow &w)
{
    // Each entry of the X-macro expands to one pair. Token pasting builds the projector member
    // name, so for an entry named X the pair is (w.X, w.右屏X).
    QList<QPair<QWidget *, QWidget *>> pairs;
#define CONTEST_PAIR(Type, name) pairs.append(qMakePair<QWidget *, QWidget *>(w.name, w.右屏##name));
    CONTEST_MIRRORED_CONTROLS(CONTEST_PAIR)
#undef CONTEST_PAIR
    return pairs;
}

// Scans the operator and projector panel of each of the seven pages, 14 widgets in all. It is used
// both to skip the panels themselves and to find the page panel above an element.
bool is_page_panel(const MainWindow &w, const QWidget *widget)
{
    for (StagePage page : allPages)
        if (widget == w.operator_panel(page) || widget == w.projector_panel(page))
            return true;
    return false;
}

// Shows the bare form and puts the focus into the score box.
void show_and_focus_score_box(MainWindow &w)
{
    // Shows and activates the window first. Focus set on a window that is not active would not
    // show up in QApplication::focusWidget.
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.编辑框单个分数->setFocus();
    QCOMPARE(QApplication::focusWidget(), w.编辑框单个分数);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void window_is_a_borderless_two_half_window();
    void every_control_is_bound_by_its_name();
    void object_names_are_unique();
    void twins_sit_on_the_projector_copy_of_their_parent();
    void page_panels_are_hidden_pages_of_both_sizes();
    void page_elements_lie_inside_their_page();
    void controls_start_as_the_form_says_data();
    void controls_start_as_the_form_says();
    void form_texts_data();
    void form_texts();
    void fonts_and_colours_data();
    void fonts_and_colours();
    void input_modes_and_edit_boxes();
    void radio_buttons_form_one_group();
    void timers_start_as_the_form_says();
    void pictures_of_our_own();
    void keypad_keys_leave_the_focus_in_the_score_box();
    void hidden_buffers_never_show();
    void show_stage_page_shows_exactly_one_pair_data();
    void show_stage_page_shows_exactly_one_pair();
    void first_visit_decodes_each_picture_once_data();
    void first_visit_decodes_each_picture_once();
    void set_step_buttons_data();
    void set_step_buttons();
    void mirrored_text_and_pictures();
    void close_request_ends_the_program();
};

// The window is 2048 wide: the operator half covers x 0..1023, and 投影半屏 is placed at x 1024 with
// width 1024 to cover the rest.
void TestMainWindow::window_is_a_borderless_two_half_window()
{
    TestContest contest;
    MainWindow w(contest.state);
    QCOMPARE(w.geometry(), QRect(0, 0, 2048, 768));
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w.isWindow());
    QCOMPARE(w.windowTitle(), u"澜栖比赛打分系统"_s);
    // The colour is checked both through rt::background_colour and through the palette's Window
    // role.
    QCOMPARE(rt::background_colour(&w), QColor(3, 180, 136));
    QCOMPARE(w.palette().color(QPalette::Window), QColor(3, 180, 136));

    QCOMPARE(w.投影半屏->parentWidget(), &w);
    QCOMPARE(w.投影半屏->geometry(), QRect(1024, 0, 1024, 768));
    QVERIFY(rt::shown(w.投影半屏));
}

// The two macros expand once for each entry of the single and mirrored control lists. Each check
// needs a non-null member whose objectName matches the member's own name. A mirrored entry checks
// and counts two widgets, the operator copy and its 右屏 copy.
void TestMainWindow::every_control_is_bound_by_its_name()
{
    TestContest contest;
    MainWindow w(contest.state);
    int count = 0;
#define CONTEST_CHECK_SINGLE(Type, name)                                               \
    QVERIFY2(w.name, #name);                                                           \
    QCOMPARE(w.name->objectName(), QStringLiteral(#name));                             \
    ++count;
#define CONTEST_CHECK_MIRRORED(Type, name)                                             \
    CONTEST_CHECK_SINGLE(Type, name)                                                   \
    QVERIFY2(w.右屏##name, #name);                                                     \
    QCOMPARE(w.右屏##name->objectName(), u"右屏"_s + QStringLiteral(#name));           \
    ++count;
    CONTEST_SINGLE_CONTROLS(CONTEST_CHECK_SINGLE)
    CONTEST_MIRRORED_CONTROLS(CONTEST_CHECK_MIRRORED)
#undef CONTEST_CHECK_SINGLE
#undef CONTEST_CHECK_MIRRORED
    QVERIFY(count > 150);
}

void TestMainWindow::object_names_are_unique()
{
    TestContest contest;
    MainWindow w(contest.state);
    QSet<QString> names;
    // findChildren is recursive and covers every QObject, so named non-widget children such as
    // timers are checked as well.
    for (const QObject *child : w.findChildren<QObject *>()) {
        const QString name = child->objectName();
        if (name.isEmpty() || name.startsWith(u"qt_"_s))
            continue; // Qt's own inner widgets
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
    }
}

void TestMainWindow::twins_sit_on_the_projector_copy_of_their_parent()
{
    TestContest contest;
    MainWindow w(contest.state);
    // Structured bindings work here because a Qt 6 QPair is a std::pair.
    for (const auto &[operatorCopy, projectorCopy] : mirrored_pairs(w)) {
        const QString name = operatorCopy->objectName();
        // The same metaObject means both copies are instances of exactly the same class.
        QCOMPARE(projectorCopy->metaObject(), operatorCopy->metaObject());
        // The page panels are skipped because their parents do not follow the prefix rule. The
        // operator panel's parent is the window, while the projector panel's parent is 投影半屏.
        if (is_page_panel(w, operatorCopy))
            continue;
        QCOMPARE(projectorCopy->parentWidget()->objectName(),
                 u"右屏"_s + operatorCopy->parentWidget()->objectName());
        QCOMPARE(rt::shown(projectorCopy), rt::shown(operatorCopy));
        QCOMPARE(projectorCopy->property("text"), operatorCopy->property("text"));
        QCOMPARE(rt::text_colour(projectorCopy), rt::text_colour(operatorCopy));
    }
}

// Every page has a 640x480 operator panel on the window and a 1024x768 projector panel on 投影半屏,
// and both are hidden before the program starts.
void TestMainWindow::page_panels_are_hidden_pages_of_both_sizes()
{
    TestContest contest;
    MainWindow w(contest.state);
    for (StagePage page : allPages) {
        const rt::PictureBox *operatorPanel = w.operator_panel(page);
        const rt::PictureBox *projectorPanel = w.projector_panel(page);
        QCOMPARE(operatorPanel->parentWidget(), &w);
        QCOMPARE(operatorPanel->size(), QSize(640, 480));
        QCOMPARE(projectorPanel->parentWidget(), w.投影半屏);
        QCOMPARE(projectorPanel->size(), QSize(1024, 768));
        QCOMPARE(projectorPanel->objectName(), u"右屏"_s + operatorPanel->objectName());
        QVERIFY(!rt::shown(operatorPanel));
        QVERIFY(!rt::shown(projectorPanel));
    }
    // 右屏2投影封面 is an overlay outside allPages. It covers the whole projector half and is hidden at
    // construction.
    QCOMPARE(w.右屏2投影封面->parentWidget(), w.投影半屏);
    QCOMPARE(w.右屏2投影封面->geometry(), QRect(0, 0, 1024, 768));
    QVERIFY(!rt::shown(w.右屏2投影封面));
    QCOMPARE(w.右屏2投影封面比赛名称->geometry(), QRect(61, 224, 902, 128));
    QCOMPARE(w.右屏2投影封面主办单位->geometry(), QRect(102, 448, 820, 99));
}

// QRect::contains(QRect) passes only when the element lies wholly inside its parent's client
// rectangle. The ancestor walk then ends at a page panel, or at null once it passes the window,
// which has no parent; the null case fails.
void TestMainWindow::page_elements_lie_inside_their_page()
{
    TestContest contest;
    MainWindow w(contest.state);
    for (const auto &[operatorCopy, projectorCopy] : mirrored_pairs(w)) {
        if (is_page_panel(w, operatorCopy))
            continue;
        for (QWidget *element : {operatorCopy, projectorCopy}) {
            const QWidget *parent = element->parentWidget();
            QVERIFY2(QRect(QPoint(0, 0), parent->size()).contains(element->geometry()),
                     qPrintable(element->objectName()));
            const QWidget *page = parent;
            while (page && !is_page_panel(w, page))
                page = page->parentWidget();
            QVERIFY2(page, qPrintable(element->objectName()));
        }
    }
}

// In the start column, V means shown, D disabled and F focusable, and a missing letter asserts the
// opposite. For example, "VDF" means shown, disabled and taking focus, while "" means hidden,
// enabled and with Qt::NoFocus. Each row tag is the control's name converted to UTF-8.
void TestMainWindow::controls_start_as_the_form_says_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent"); // empty: the window
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("start");
    const auto row = [](const char16_t *name, const char16_t *parent, QRect place, const char16_t *start) {
        QTest::newRow(QString::fromUtf16(name).toUtf8().constData())
            << QString::fromUtf16(name) << QString::fromUtf16(parent) << place << QString::fromUtf16(start);
    };
    row(u"标题横幅", u"", {20, 28, 396, 72}, u"V");
    row(u"时钟标签", u"", {685, 7, 216, 24}, u"V");
    row(u"帮助按钮", u"", {912, 8, 48, 24}, u"V");
    row(u"退出按钮", u"", {968, 8, 48, 24}, u"V");
    row(u"计时控制时间", u"计时控制分组", {15, 30, 112, 32}, u"V");
    row(u"按钮开始暂停", u"计时控制分组", {151, 41, 88, 32}, u"VF");
    row(u"编辑框单个分数", u"评委打分分组", {18, 26, 132, 55}, u"VF");
    row(u"数字按钮退格", u"评委打分分组", {166, 26, 60, 55}, u"V");
    row(u"数字按钮9", u"评委打分分组", {92, 238, 60, 55}, u"V");
    row(u"数字按钮确定", u"评委打分分组", {241, 238, 60, 55}, u"VD");
    row(u"数字按钮删除", u"评委打分分组", {18, 308, 60, 55}, u"V");
    row(u"按钮打分计算", u"评委打分分组", {92, 309, 209, 55}, u"VDF");
    row(u"主屏显示分组", u"", {20, 610, 640, 136}, u"V");
    row(u"投影封面按钮", u"主屏显示分组", {524, 82, 100, 40}, u"VF");
    row(u"比赛设置分组", u"", {680, 610, 320, 136}, u"V");
    row(u"规则设置按钮", u"比赛设置分组", {179, 82, 100, 40}, u"VF");
    row(u"排名表格", u"排名页", {35, 70, 572, 384}, u"VF");
    row(u"右屏排名表格", u"右屏排名页", {56, 112, 915, 614}, u"VF");
    row(u"分数列表", u"打分页", {339, 136, 71, 257}, u"VF");
    row(u"右屏评委姓名列表", u"右屏打分页", {414, 219, 137, 411}, u"VF");
    row(u"选手页秒表框", u"选手页", {37, 31, 164, 63}, u"");
    row(u"右屏选手页秒表时间", u"右屏选手页秒表框", {81, 6, 166, 90}, u"V");
    row(u"排名文本缓冲", u"排名页", {39, 79, 560, 176}, u"F");
    row(u"打分行缓冲", u"打分页", {8, 8, 651, 40}, u"F");
    row(u"比赛设置面板", u"", {318, 150, 460, 376}, u"");
    row(u"主标题字号编辑框", u"比赛设置面板", {305, 64, 48, 20}, u"VF");
    row(u"比赛设置分隔线1", u"比赛设置面板", {25, 139, 410, 1}, u"V");
    row(u"鲜橙果味单选框", u"比赛设置面板", {294, 214, 72, 24}, u"VF");
    row(u"比赛设置关闭按钮", u"比赛设置面板", {245, 325, 72, 30}, u"VF");
    row(u"评委设置面板", u"", {304, 150, 416, 392}, u"");
    row(u"评委名单编辑框", u"评委设置面板", {7, 121, 400, 174}, u"VF");
    row(u"选手设置面板", u"", {304, 150, 416, 440}, u"");
    row(u"打分文件缓冲", u"选手设置面板", {103, 343, 288, 32}, u"F");
    row(u"分数清空提醒", u"选手设置面板", {17, 357, 374, 24}, u"V");
    row(u"规则设置面板", u"", {304, 150, 416, 360}, u"");
    row(u"规则字号说明", u"规则设置面板", {12, 280, 347, 17}, u"V");
    row(u"规则字号编辑框", u"规则设置面板", {343, 273, 64, 24}, u"VF");
    row(u"启动提示面板", u"", {352, 232, 320, 216}, u"");
    // The negative place puts this control 9 pixels beyond its panel's top-left corner.
    row(u"启动提示标题栏", u"启动提示面板", {-9, -9, 360, 49}, u"V");
    row(u"启动提示说明", u"启动提示面板", {31, 60, 256, 74}, u"V");  // taller than the form: its two paragraphs fit whole
    row(u"启动提示确定按钮", u"启动提示面板", {123, 173, 72, 30}, u"VF");
}

void TestMainWindow::controls_start_as_the_form_says()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, start);
    TestContest contest;
    MainWindow w(contest.state);
    const QWidget *widget = control(w, name);
    QVERIFY(widget);
    // An empty parent column stands for the window itself; any other value is looked up by name.
    QCOMPARE(widget->parentWidget(), parent.isEmpty() ? &w : control(w, parent));
    QCOMPARE(widget->geometry(), place);
    QCOMPARE(rt::shown(widget), start.contains(u'V'));
    QCOMPARE(!widget->isEnabled(), start.contains(u'D'));
    QCOMPARE(widget->focusPolicy() != Qt::NoFocus, start.contains(u'F'));
}

void TestMainWindow::form_texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The text is read through the "text" property, so any widget type that has one fits the
    // table. A widget without the property gives an invalid QVariant, whose toString() is empty.
    const auto row = [](const char16_t *name, const QString &text) {
        QTest::newRow(QString::fromUtf16(name).toUtf8().constData()) << QString::fromUtf16(name) << text;
    };
    row(u"时钟标签", u"北京时间"_s);
    row(u"按钮开始暂停", u"开始/暂停"_s);
    row(u"数字按钮退格", u"←"_s);
    row(u"按钮打分计算", u"老岑说：出结果"_s);
    row(u"右屏选手页比赛名称", u"这里将显示比赛名称"_s);
    row(u"右屏选手页秒表时间", u"00:00"_s);
    row(u"最终分标签", QString());
    row(u"右屏2投影封面主办单位", u"透明标签"_s);
    row(u"计时功能选择框", u"是否开启计时功能"_s);
    row(u"青青子衿单选框", u"青青子衿"_s);
    row(u"排名字号标签", u"排名一览表格字号大小"_s);
    row(u"评委格式说明", u"评委序号#评委姓名#评委职务#评委照片文件名"_s);
    row(u"评委空行提醒", u"请务必注意最后不要留空行！！"_s);
    row(u"选手空行提醒", u"请务必注意最后不要留空行！"_s);
    row(u"选手示例", u"1#周小禾#销售部#青春的答卷#1.jpg\r\n2#陈  晖#市场部#山间的清泉林中的雾#晖晖.jpg"_s);
    row(u"分数清空提醒", u"一旦重新设置选手，所有分数将被清空，请确认！"_s);
    row(u"规则字号说明", u"设置合适的字号，确保规则在软件中显示美观\u3000\u3000\u3000\u3000字号"_s);
    // The escapes are Unicode punctuation and spaces, written as escapes so the expected string is
    // exact.
    row(u"启动提示说明", u"\u3000\u3000比赛时，请使用\u201c扩展屏幕\u201d模式连接投影仪，并将两个屏幕的分辨率都设为1024\u00d7768。"
                  u"\r\n\r\n\u3000\u3000详情请阅读说明文档。"_s);
    row(u"启动提示面板标题", u"提示"_s);
    row(u"不再显示选择框", u"不再显示"_s);
}

void TestMainWindow::form_texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    TestContest contest;
    MainWindow w(contest.state);
    const QWidget *widget = control(w, name);
    QVERIFY(widget);
    QCOMPARE(widget->property("text").toString(), text);
}

void TestMainWindow::fonts_and_colours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family"); // empty: the GUI's default font
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("colour");
    // An invalid QColor in colour or background means that value is not checked.
    QTest::addColumn<QColor>("background"); // invalid: not set
    const QString yahei = u"微软雅黑"_s;
    const QColor teal(0, 128, 128);
    const QColor pale(211, 242, 236);
    // The lambda returns the row's QTestData by reference so each call can stream the remaining
    // six columns after the name.
    const auto row = [](const char16_t *name) -> QTestData & {
        return QTest::newRow(QString::fromUtf16(name).toUtf8().constData()) << QString::fromUtf16(name);
    };
    row(u"编辑框单个分数") << u"宋体"_s << 40 << false << false << QColor(255, 128, 0) << QColor(255, 255, 255);
    row(u"计时控制时间") << u"宋体"_s << 32 << false << false << QColor(Qt::white) << QColor();
    row(u"数字按钮7") << u"宋体"_s << 21 << false << false << QColor() << QColor();
    row(u"封面比赛名称") << yahei << 53 << true << false << teal << QColor();
    row(u"右屏封面比赛名称") << yahei << 85 << true << false << teal << QColor();
    row(u"右屏2投影封面比赛名称") << yahei << 85 << true << false << teal << QColor();
    row(u"右屏选手页题目") << yahei << 39 << false << false << teal << QColor();
    row(u"最高分标签") << yahei << 33 << false << true << QColor(Qt::black) << QColor();
    row(u"右屏最终分标签") << yahei << 64 << true << true << QColor(Qt::red) << QColor();
    row(u"右屏分数列表") << yahei << 39 << true << false << teal << pale;
    row(u"选手页秒表时间") << yahei << 32 << true << false << QColor(Qt::red) << QColor();
    // An empty family skips the pixel, bold and italic columns; the whole font must instead equal
    // the application default for that widget's class.
    row(u"评委打分分组") << QString() << 0 << false << false << QColor(Qt::white) << QColor(3, 180, 136);
    row(u"选手格式说明") << QString() << 0 << false << false << QColor(Qt::red) << pale;
    row(u"显示评委姓名选择框") << QString() << 0 << false << false << QColor(Qt::black) << pale;
    row(u"比赛设置面板标题") << QString() << 0 << false << false << QColor(Qt::white) << QColor();
    row(u"启动提示面板标题") << QString() << 0 << false << false << QColor(Qt::black) << QColor();
}

void TestMainWindow::fonts_and_colours()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);
    QFETCH(QColor, background);
    TestContest contest;
    MainWindow w(contest.state);
    const QWidget *widget = control(w, name);
    QVERIFY(widget);
    const QFont font = widget->font();
    if (family.isEmpty()) {
        // QApplication::font(widget) is the default font for the widget's class, so this check
        // fails if any font property was set on the control.
        QCOMPARE(font, QApplication::font(widget));
    } else {
        QCOMPARE(font.families().value(0), family);
        QCOMPARE(font.pixelSize(), pixels);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.italic(), italic);
    }
    if (colour.isValid())
        QCOMPARE(rt::text_colour(widget), colour);
    // When no background is expected and the widget is a label, the label must not fill its
    // background.
    if (background.isValid())
        QCOMPARE(rt::background_colour(widget), background);
    else if (auto *label = qobject_cast<const QLabel *>(widget))
        QVERIFY(!label->autoFillBackground()); // transparent over the page
}

void TestMainWindow::input_modes_and_edit_boxes()
{
    TestContest contest;
    MainWindow w(contest.state);
    show_and_focus_score_box(w);
    // A worked example of the filter: "-9.5.1e" becomes "9.51". The '-', the second '.' and the
    // 'e' are refused, and the digits and the first dot are kept.
    QTest::keyClicks(w.编辑框单个分数, u"-9.5.1e"_s);
    QCOMPARE(w.编辑框单个分数->text(), u"9.51"_s);
    QVERIFY(w.编辑框单个分数->alignment() & Qt::AlignHCenter);
    QVERIFY(w.编辑框单个分数->hasFrame());

    for (rt::EditBox *size : {w.主标题字号编辑框, w.副标题字号编辑框, w.排名字号编辑框}) {
        size->setFocus();
        // Here "4x0000" becomes "4000": the 'x' is refused and only four of the five
        // zeros-and-four digits remain, so the fifth digit is refused.
        QTest::keyClicks(size, u"4x0000"_s);
        QCOMPARE(size->text(), u"4000"_s);
        QVERIFY(size->alignment() & Qt::AlignHCenter);
    }
    // The other boxes take any text.
    for (rt::EditBox *free : {w.比赛名称编辑框, w.主办单位编辑框, w.规则字号编辑框}) {
        free->setFocus();
        QTest::keyClicks(free, u"a-1.5e"_s);
        QCOMPARE(free->text(), u"a-1.5e"_s);
    }
    // Each list and rules box has a fixed scroll bar policy, checked one by one.
    QCOMPARE(w.评委名单编辑框->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(w.选手名单编辑框->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(w.选手名单编辑框->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(w.规则编辑框->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// The three radio buttons start unchecked. Checking any one of them unchecks the one checked
// before, so they behave as one exclusive group.
void TestMainWindow::radio_buttons_form_one_group()
{
    TestContest contest;
    MainWindow w(contest.state);
    QVERIFY(!w.蓝色梦想单选框->isChecked() && !w.青青子衿单选框->isChecked() && !w.鲜橙果味单选框->isChecked());
    w.鲜橙果味单选框->setChecked(true);
    w.蓝色梦想单选框->setChecked(true);
    QVERIFY(w.蓝色梦想单选框->isChecked());
    QVERIFY(!w.鲜橙果味单选框->isChecked());
    w.青青子衿单选框->setChecked(true);
    QVERIFY(!w.蓝色梦想单选框->isChecked());
}

void TestMainWindow::timers_start_as_the_form_says()
{
    TestContest contest;
    MainWindow w(contest.state);
    // 时钟定时器 starts active with a 1000 ms interval, while 秒表定时器 starts with a 0 interval and
    // inactive.
    QCOMPARE(w.时钟定时器->interval_ms(), 1000);
    QVERIFY(w.时钟定时器->isActive());
    QCOMPARE(w.秒表定时器->interval_ms(), 0);
    QVERIFY(!w.秒表定时器->isActive());
}

void TestMainWindow::pictures_of_our_own()
{
    TestContest contest;
    MainWindow w(contest.state);
    QCOMPARE(w.标题横幅->picture().size(), QSize(400, 80));
    for (rt::PictureBox *panel : {w.比赛设置面板, w.评委设置面板, w.选手设置面板, w.规则设置面板, w.启动提示面板}) {
        const QImage picture = panel->picture();
        QCOMPARE(picture.size(), QSize(600, 600));
        // Two sampled pixels check the colours of each panel picture: one in the band at y 20 and
        // one in the body at y 200.
        QCOMPARE(QColor(picture.pixel(100, 20)), QColor(3, 180, 136)); // the band behind the title
        QCOMPARE(QColor(picture.pixel(100, 200)), QColor(211, 242, 236));
    }
}

void TestMainWindow::keypad_keys_leave_the_focus_in_the_score_box()
{
    TestContest contest;
    MainWindow w(contest.state);
    // Without bind_events the clicks would run no handlers, so neither the focus check nor the
    // recorded message would be tested.
    bind_events(w);
    show_and_focus_score_box(w);
    const QList<rt::Button *> keys = {
        w.数字按钮0, w.数字按钮1, w.数字按钮2, w.数字按钮3, w.数字按钮4, w.数字按钮5, w.数字按钮6, w.数字按钮7,
        w.数字按钮8, w.数字按钮9, w.数字按钮小数点, w.数字按钮退格, w.数字按钮清零, w.数字按钮确定, w.数字按钮删除};
    for (rt::Button *key : keys) {
        QCOMPARE(key->focusPolicy(), Qt::NoFocus);
        // Clicking 7 before every key keeps the box from being empty when that key is clicked,
        // including after the keys that clear it.
        QTest::mouseClick(w.数字按钮7, Qt::LeftButton); // some text, so "确定" is enabled too
        QTest::mouseClick(key, Qt::LeftButton);
        QVERIFY2(QApplication::focusWidget() == w.编辑框单个分数, qPrintable(key->objectName()));
    }
    QCOMPARE(w.帮助按钮->focusPolicy(), Qt::NoFocus);
    QCOMPARE(w.退出按钮->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(w.帮助按钮, Qt::LeftButton); // the help message, recorded
    QCOMPARE(QApplication::focusWidget(), w.编辑框单个分数);
    // Exactly one message is recorded, and it comes from the help click, so none of the 15 keypad
    // clicks recorded a message.
    QCOMPARE(contest.messages.size(), 1);
}

void TestMainWindow::hidden_buffers_never_show()
{
    TestContest contest;
    // contest.start() gives the window as the program leaves it after start-up, rather than a bare
    // MainWindow.
    MainWindow &w = contest.start();
    for (StagePage page : allPages) {
        show_stage_page(w, page);
        for (const QWidget *buffer : {w.打分行缓冲, w.排名文本缓冲, w.打分文件缓冲}) {
            QVERIFY(!rt::shown(buffer));
            QVERIFY(!buffer->isVisible());
        }
    }
    // Showing the panel that contains 打分文件缓冲 still leaves the buffer invisible.
    w.选手设置面板->show();
    QVERIFY(!w.打分文件缓冲->isVisible());
    // They hold whole files, line breaks included.
    const QString text = u"1#周小禾#销售部#\r\n"_s.repeated(3000);
    for (rt::EditBox *buffer : {w.打分行缓冲, w.排名文本缓冲, w.打分文件缓冲}) {
        buffer->setText(text);
        QCOMPARE(buffer->text(), text);
    }
}

void TestMainWindow::show_stage_page_shows_exactly_one_pair_data()
{
    // Each page gets two rows, with and without the overlay shown, giving 14 rows.
    QTest::addColumn<StagePage>("page");
    QTest::addColumn<bool>("overlayShown");
    for (StagePage page : allPages) {
        const QByteArray name = page_name(page);
        QTest::newRow(QByteArray(name + " without overlay").constData()) << page << false;
        QTest::newRow(QByteArray(name + " under the overlay").constData()) << page << true;
    }
}

void TestMainWindow::show_stage_page_shows_exactly_one_pair()
{
    QFETCH(StagePage, page);
    QFETCH(bool, overlayShown);
    TestContest contest;
    MainWindow &w = contest.start();
    if (overlayShown) {
        // The overlay is raised and shown before the page switch, so the switch must leave both
        // its visibility and its stacking alone.
        w.右屏2投影封面->raise();
        w.右屏2投影封面->show();
    }
    // Switching to Rules first gives the second switch a shown page to hide. For the Rules row,
    // the same page is shown twice.
    show_stage_page(w, StagePage::Rules);
    show_stage_page(w, page);
    for (StagePage other : allPages) {
        QCOMPARE(rt::shown(w.operator_panel(other)), other == page);
        QCOMPARE(rt::shown(w.projector_panel(other)), other == page);
    }
    QCOMPARE(rt::shown(w.右屏2投影封面), overlayShown);
    if (overlayShown) {
        // Whatever lies at the centre of the projector half belongs to the overlay.
        QWidget *top = w.投影半屏->childAt(512, 300);
        QVERIFY(top);
        QVERIFY(top == w.右屏2投影封面 || w.右屏2投影封面->isAncestorOf(top));
    } else {
        // Without the overlay, the child found near the corner must be the page's projector panel
        // itself, so that panel is above its siblings there.
        QWidget *top = w.投影半屏->childAt(5, 5);
        QCOMPARE(top, w.projector_panel(page));
    }
}

void TestMainWindow::first_visit_decodes_each_picture_once_data()
{
    QTest::addColumn<StagePage>("page");
    for (StagePage page : allPages)
        QTest::newRow(page_name(page).constData()) << page;
}

// A page shows its operator panel (640x480) before its projector panel
// (1024x768); each picture is still decoded once, for the larger box, and
// scaled down for the smaller. The cover is visited at start.
void TestMainWindow::first_visit_decodes_each_picture_once()
{
    QFETCH(StagePage, page);
    // Decoded pictures are kept for the whole process: every row has pictures
    // of its own, so that no earlier row's decoding serves it.
    static int hue = 0;
    hue += 7;
    TestContest contest;
    // These settings select the 蓝 theme and turn the timer option on, so the pictures below under
    // skin/蓝/ are the ones used.
    contest.write_settings({u"界面风格|界面风格|蓝"_s, u"比赛信息|是否计时|真"_s});
    int shade = 0;
    for (const QString &file : {u"封面.jpg"_s, u"单个选手信息背景.jpg"_s, u"评委打分背景.jpg"_s, u"计时.jpg"_s,
                                u"选手一览背景.jpg"_s, u"评委一览背景.jpg"_s, u"比赛规则.jpg"_s, u"排名.jpg"_s})
        contest.write_bytes(u"skin/蓝/"_s + file, test_jpeg(QColor::fromHsv(hue, 200, 40 + 25 * shade++), 80, 60));
    // This count is taken before start-up because the cover is already shown during start(), so
    // its decoding happens inside start().
    const int beforeStart = rt::PictureBox::decode_count();
    MainWindow &w = contest.start();
    rt::PictureBox *const panels[] = {w.operator_panel(page), w.projector_panel(page)};
    // The page's photos, set while it is hidden, as the record pages do.
    for (const auto &[operatorCopy, projectorCopy] : mirrored_pairs(w)) {
        auto *const photos = qobject_cast<rt::PictureBox *>(operatorCopy);
        if (photos && photos != panels[0] && panels[0]->isAncestorOf(photos)) {
            const QByteArray photo = test_jpeg(QColor::fromHsv(hue, 90, 200), 30, 40);
            photos->set_picture(photo);
            static_cast<rt::PictureBox *>(projectorCopy)->set_picture(photo);
        }
    }
    (void)w.grab();
    // For the cover, the baseline is the count taken before start; for every other page, it is the
    // count after the first paint.
    const int before = page == StagePage::Cover ? beforeStart : rt::PictureBox::decode_count();
    show_stage_page(w, page);
    // Posted events from the switch are handled before painting again.
    QCoreApplication::processEvents();
    (void)w.grab();

    // A set is used because the operator and projector copies of a picture hold the same bytes and
    // count once. This matches one decoding per picture.
    QSet<QByteArray> shown;
    for (const rt::PictureBox *box : w.findChildren<rt::PictureBox *>()) {
        const bool onPage = panels[0]->isAncestorOf(box) || panels[1]->isAncestorOf(box);
        if (onPage && box->isVisible() && box->has_picture())
            shown.insert(box->picture_bytes());
    }
    QVERIFY(shown.size() >= 1);
    // The decodings since the baseline must equal the number of distinct pictures shown on the
    // page, not the number of boxes showing them.
    QCOMPARE(rt::PictureBox::decode_count() - before, shown.size());
}

void TestMainWindow::set_step_buttons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    // Going by the rows, previous is enabled only when index > 1, and next only when index <
    // count. "past the end" (5 of 3) therefore enables only previous, and a count of 0 enables
    // neither.
    QTest::newRow("first of three") << 1 << 3 << false << true;
    QTest::newRow("middle") << 2 << 3 << true << true;
    QTest::newRow("last") << 3 << 3 << true << false;
    QTest::newRow("past the end") << 5 << 3 << true << false;
    QTest::newRow("only one") << 1 << 1 << false << false;
    QTest::newRow("empty list") << 1 << 0 << false << false;
}

void TestMainWindow::set_step_buttons()
{
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    TestContest contest;
    MainWindow w(contest.state);
    ::set_step_buttons(w, index, count);
    QCOMPARE(w.上一个按钮->isEnabled(), previous);
    QCOMPARE(w.下一个按钮->isEnabled(), next);
}

void TestMainWindow::mirrored_text_and_pictures()
{
    TestContest contest;
    MainWindow w(contest.state);
    set_mirrored_text(w.选手页姓名, w.右屏选手页姓名, u"陈  晖"_s);
    QCOMPARE(w.选手页姓名->text(), u"陈  晖"_s);
    QCOMPARE(w.右屏选手页姓名->text(), u"陈  晖"_s);

    contest.write_bytes(u"选手照片/1.jpg"_s, test_jpeg(Qt::green));
    // The path uses backslashes and a leading separator, yet it must resolve to the 选手照片/1.jpg
    // file written just above.
    show_mirrored_picture(w.选手页照片, w.右屏选手页照片, u"\\选手照片\\1.jpg"_s);
    QVERIFY(w.选手页照片->has_picture());
    QVERIFY(w.右屏选手页照片->has_picture());
    // A missing file leaves both copies with no picture, which also clears the one shown before.
    show_mirrored_picture(w.选手页照片, w.右屏选手页照片, u"\\选手照片\\missing.jpg"_s);
    QVERIFY(!w.选手页照片->has_picture());
    QVERIFY(!w.右屏选手页照片->has_picture());
}

void TestMainWindow::close_request_ends_the_program()
{
    TestContest contest;
    MainWindow w(contest.state);
    w.show();
    // Only the window's own close handling may end the loop here.
    QApplication::setQuitOnLastWindowClosed(false);
    // A zero-delay single shot runs only once exec() below has started the loop.
    QTimer::singleShot(0, &w, [&w] { w.close(); });
    // If the close does not end the loop, this exits with 2, which makes the comparison with 0
    // fail instead of hanging.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(2); }); // a stuck loop fails the test
    const int result = QApplication::exec();
    // The default is restored after the loop ends.
    QApplication::setQuitOnLastWindowClosed(true);
    QCOMPARE(result, 0);
    QVERIFY(!w.isVisible());
}

// QTEST_MAIN creates the QApplication and runs the slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
