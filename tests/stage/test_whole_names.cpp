// Names, units, topics and titles that are wider than their labels, list
// rows or grid cells, as a real contest has them, on both halves: each is
// drawn within its place, smaller but whole while that takes no less than
// 60 % of its own size, and only beyond that cut at its end with "…"; what
// the operator's half shows whole, the projector's shows whole.
#include "runtime/controls.h"
#include "scoring/scoring_page.h"
#include "shell/main_window.h"
#include "stage/stage_pages.h"
#include "support/test_contest.h"

#include <QFontMetrics>
#include <QHash>
#include <QPaintEngine>
#include <QTest>
#include <QtMath>

using namespace Qt::StringLiterals;

namespace {

const QString longTitle = u"2026年澜栖市第十二届中小学青年教师教学技能大赛决赛颁奖礼"_s; // 30 characters
// 29 characters, none of them narrow: 12 pixels of the operator's 20 fit the
// label, 20 of the projector's 32 do not, 19.2 do.
const QString cjkTitle = u"二〇二六年澜栖市第一届青年学生演讲与朗诵大赛暨颁奖典礼决赛"_s;
const QString twelveName = u"欧阳慕容司马长孙诸葛上官"_s;
const QString longOrganiser = u"澜栖市教育局、澜栖市总工会、共青团澜栖市委员会"_s;
const QString longName = u"买提艾力·库尔班江"_s;
const QString longUnit = u"新疆维吾尔自治区乌鲁木齐市第一中学"_s;
const QString longTopic = u"青春的答卷：在平凡岗位上书写不平凡的人生"_s;
const QString longJudgeName = u"阿依古丽·买买提明江"_s;
const QString longJudgeTitle = u"省戏剧家协会副主席、一级演员"_s;

// Names with digits or Latin letters: their widths fall between whole
// pixels, where CJK characters mostly do not.
const QStringList mixedNames = {u"评委4号"_s, u"评委10号"_s, u"Anna Li"_s};

// Judges with compound surnames, as in a real contest; judge 1 has a short
// name, judge 9 a long one with a long title; then mixed names and one of
// nine characters with a dot.
const QStringList judgeNames = QStringList{u"林一帆"_s, u"欧阳明月"_s, u"上官婉儿"_s, u"诸葛长青"_s, u"司马相如"_s,
                                           u"东方既白"_s, u"慕容秋水"_s, u"皇甫嵩岳"_s, longJudgeName}
                               + mixedNames + QStringList{longName, twelveName};

void write_contest(TestContest &contest, const QString &title)
{
    QStringList judges;
    for (int i = 0; i < judgeNames.size(); ++i)
        judges.append(QString::number(i + 1) + u'#' + judgeNames.at(i) + u'#'
                      + (i == 8 ? longJudgeTitle : u"教授"_s) + u"#j.jpg"_s);
    contest.write_text(u"data/评委.txt"_s, judges.join(u"\r\n"_s));
    contest.write_text(u"data/选手.txt"_s, u"1#"_s + longName + u'#' + longUnit + u'#' + longTopic
                                               + u"#p.jpg\r\n2#周小禾#销售部#青春#p.jpg\r\n3#"_s + twelveName
                                               + u"#一中#题目#p.jpg"_s);
    contest.write_text(u"data/打分.txt"_s, u"1#"_s + longName + u'#' + longUnit
                                               + u"#9#9#9#9#2026-12-14 10:00:00\r\n2#周小禾#销售部#\r\n3#"_s
                                               + twelveName + u"#一中#9#9#8#8.5#2026-12-14 10:10:00"_s);
    contest.write_settings({u"比赛信息|比赛名称|"_s + title, u"比赛信息|主办单位|"_s + longOrganiser,
                            u"比赛信息|显示评委姓名|真"_s, u"比赛信息|封面显示比赛名称|真"_s,
                            u"比赛信息|封面显示主办单位|真"_s, u"字号|主标题字号|40"_s, u"字号|副标题字号|24"_s,
                            u"字号|排名字号|14"_s,
                            u"界面风格|界面风格|青"_s});
}

enum Page { Cover, Contestant, Scoring, JudgeOverview, ContestantOverview, Ranking };

void open_page(MainWindow &w, Page page, int record)
{
    switch (page) {
    case Cover: show_cover(w); return;
    case Contestant: w.state.current_contestant_index = record; show_contestant_page(w); return;
    case Scoring: w.state.current_contestant_index = record; show_scoring_page(w); return;
    case JudgeOverview: w.state.judge_card_index = record; show_judge_overview(w); return;
    case ContestantOverview: w.state.overview_index = record; show_contestant_overview(w); return;
    case Ranking: w.名次一览按钮->click(); return;
    }
}

// Widths as Qt's drawing measures them, in fractions of a pixel, scaled as drawn.
qreal advance(const rt::FittedText &drawn)
{
    return QFontMetricsF(drawn.font).horizontalAdvance(drawn.text) * drawn.scale;
}

// The smallest size a text is drawn in before it is cut: 60 % of the own
// size, between whole pixels where that falls there.
qreal smallest_pixels(int ownPixels) { return ownPixels * 0.6; }

// Whether `text` is too wide for `width` even in the smallest size.
bool too_wide_at_the_smallest(const QString &text, const QFont &own, int width)
{
    const qreal smallest = smallest_pixels(own.pixelSize());
    QFont font = own;
    font.setPixelSize(qCeil(smallest));
    return QFontMetricsF(font).horizontalAdvance(text) * smallest / qCeil(smallest) > width;
}

// What a label, list row or grid cell draws, the width it has, and its own font.
struct Drawn {
    rt::FittedText drawn;
    int width = 0;
    QFont own;
};

// Keeps the texts that painting hands to it, in the order painted, and the
// font of the last: what a control shows after Qt's own drawing has cut
// whatever it finds too wide.
class TextRecorder : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {} // the grid's lines
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &, const QTextItem &item) override
    {
        painted.text += item.text();
        painted.font = item.font();
        painted.scale = painter()->combinedTransform().m11();
    }
    Type type() const override { return User; }
    rt::FittedText painted;
};

// A surface of a control's size and resolution that keeps only the texts.
class TextRecording : public QPaintDevice {
public:
    explicit TextRecording(const QWidget *control) : m_control(control) {}
    QPaintEngine *paintEngine() const override { return &m_recorder; }
    rt::FittedText painted() const { return m_recorder.painted; }
protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_control->width();
        case PdmHeight: return m_control->height();
        case PdmWidthMM: return m_control->widthMM();
        case PdmHeightMM: return m_control->heightMM();
        case PdmDpiX: case PdmPhysicalDpiX: return m_control->logicalDpiX();
        case PdmDpiY: case PdmPhysicalDpiY: return m_control->logicalDpiY();
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }
private:
    const QWidget *m_control;
    mutable TextRecorder m_recorder;
};

// The text that `control` paints within `area`, and its font.
rt::FittedText painted_text(QWidget *control, const QRect &area)
{
    TextRecording recording(control);
    control->render(&recording, QPoint(), QRegion(area));
    return recording.painted();
}

// The grid cell below the header that holds `text`.
QModelIndex cell_of(const rt::Grid *grid, const QString &text)
{
    for (int row = 1; row < grid->row_count(); ++row)
        for (int column = 0; column < grid->column_count(); ++column)
            if (grid->cell(row, column) == text)
                return grid->model()->index(row, column);
    return {};
}

Drawn drawn_in(QWidget *control, const QString &text)
{
    if (auto *label = qobject_cast<rt::Label *>(control))
        return {painted_text(label, label->rect()), label->contentsRect().width(), label->font()};
    if (auto *grid = qobject_cast<rt::Grid *>(control)) {
        const QModelIndex cell = cell_of(grid, text);
        grid->scrollTo(cell); // a cell is painted only while in sight
        const QRect place = grid->visualRect(cell);
        return {painted_text(grid->viewport(), place), place.width(), grid->cell_font(cell.row(), cell.column())};
    }
    auto *list = qobject_cast<rt::ListBox *>(control);
    QListWidgetItem *row = list->item(list->items().indexOf(text));
    list->scrollToItem(row); // a row is painted only while in sight
    return {painted_text(list->viewport(), list->visualItemRect(row)), list->viewport()->width(), list->font()};
}

} // namespace

class TestWholeNames : public QObject {
    Q_OBJECT
private slots:
    void drawn_within_the_place_data();
    void drawn_within_the_place();
    void fitted_anew_after_a_font_size_change();
};

void TestWholeNames::drawn_within_the_place_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("record");
    QTest::addColumn<QStringList>("controls"); // every copy, on both halves
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("outcome"); // own size, smaller but whole, or cut at its end
    QTest::addColumn<QString>("projectorOutcome"); // where the projector's copies differ
    QTest::addColumn<QString>("title"); // the contest's

    const auto row = [](const char *name, Page page, int record, const QStringList &controls, const QString &text,
                        const QString &outcome, const QString &projectorOutcome = {},
                        const QString &title = longTitle) {
        QTest::newRow(name) << int(page) << record << controls << text << outcome
                            << (projectorOutcome.isEmpty() ? outcome : projectorOutcome) << title;
    };
    const QString own = u"own"_s, smaller = u"smaller"_s, cut = u"cut"_s;
    row("judge-name lists: a short name", Scoring, 1, {u"评委姓名列表"_s, u"右屏评委姓名列表"_s}, u"林一帆"_s, own);
    for (const QString &name : judgeNames.mid(1, 7))
        row(qPrintable(u"judge-name lists: "_s + name), Scoring, 1, {u"评委姓名列表"_s, u"右屏评委姓名列表"_s}, name,
            smaller);
    for (const QString &name : mixedNames)
        row(qPrintable(u"judge-name lists: "_s + name), Scoring, 1, {u"评委姓名列表"_s, u"右屏评委姓名列表"_s}, name,
            smaller);
    row("judge-name lists: ten characters", Scoring, 1, {u"评委姓名列表"_s, u"右屏评委姓名列表"_s}, longJudgeName,
        cut);
    // Nine characters would need less than 60 % of the size.
    row("judge-name lists: nine characters with a dot", Scoring, 1, {u"评委姓名列表"_s, u"右屏评委姓名列表"_s},
        longName, cut);
    row("scoring header: a long name", Scoring, 1, {u"打分页选手"_s, u"右屏打分页选手"_s}, u"1/"_s + longName,
        smaller);
    row("scoring header: a short name", Scoring, 2, {u"打分页选手"_s, u"右屏打分页选手"_s}, u"2/周小禾"_s, own);
    row("contestant page: name", Contestant, 1, {u"选手页姓名"_s, u"右屏选手页姓名"_s}, longName, smaller);
    row("contestant page: short name", Contestant, 2, {u"选手页姓名"_s, u"右屏选手页姓名"_s}, u"周小禾"_s, own);
    row("contestant page: unit", Contestant, 1, {u"选手页单位"_s, u"右屏选手页单位"_s}, longUnit, smaller);
    row("contestant page: topic", Contestant, 1, {u"选手页题目"_s, u"右屏选手页题目"_s}, longTopic, smaller);
    row("page headers: 30-character title", Contestant, 1,
        {u"选手页比赛名称"_s, u"右屏选手页比赛名称"_s, u"打分页比赛名称"_s, u"右屏打分页比赛名称"_s}, longTitle,
        smaller);
    row("judge overview: short name", JudgeOverview, 1, {u"评委一览姓名"_s, u"右屏评委一览姓名"_s}, u"林一帆"_s, own);
    row("judge overview: long name", JudgeOverview, 9, {u"评委一览姓名"_s, u"右屏评委一览姓名"_s}, longJudgeName,
        smaller);
    row("judge overview: long title", JudgeOverview, 9, {u"评委一览职务"_s, u"右屏评委一览职务"_s}, longJudgeTitle,
        smaller);
    row("contestant overview: name", ContestantOverview, 1, {u"选手一览姓名"_s, u"右屏选手一览姓名"_s}, longName,
        own);
    // Half as wide as the contestant page's label: past 60 % it is cut.
    row("contestant overview: unit", ContestantOverview, 1, {u"选手一览单位"_s, u"右屏选手一览单位"_s}, longUnit, cut);
    row("covers: organiser", Cover, 1, {u"封面主办单位"_s, u"右屏封面主办单位"_s, u"右屏2投影封面主办单位"_s},
        longOrganiser, smaller);
    // 40-point title letters: 30 of them need a third of that size.
    row("covers: 30-character title", Cover, 1,
        {u"封面比赛名称"_s, u"右屏封面比赛名称"_s, u"右屏2投影封面比赛名称"_s}, longTitle, cut);
    row("covers: 29-character title", Cover, 1,
        {u"封面比赛名称"_s, u"右屏封面比赛名称"_s, u"右屏2投影封面比赛名称"_s}, cjkTitle, cut, cut, cjkTitle);
    // 19.2 of the projector's 32 pixels, between whole pixels.
    row("page headers: 29-character title", Scoring, 1,
        {u"选手页比赛名称"_s, u"右屏选手页比赛名称"_s, u"打分页比赛名称"_s, u"右屏打分页比赛名称"_s}, cjkTitle, smaller,
        smaller, cjkTitle);
    row("contestant page: twelve characters", Contestant, 3, {u"选手页姓名"_s, u"右屏选手页姓名"_s}, twelveName,
        cut);
    row("scoring header: twelve characters", Scoring, 3, {u"打分页选手"_s, u"右屏打分页选手"_s},
        u"3/"_s + twelveName, cut);
    row("judge-name lists: twelve characters", Scoring, 1, {u"评委姓名列表"_s, u"右屏评委姓名列表"_s}, twelveName,
        cut);
    row("ranking: a long name", Ranking, 1, {u"排名表格"_s, u"右屏排名表格"_s}, longName, smaller);
    row("ranking: a long unit", Ranking, 1, {u"排名表格"_s, u"右屏排名表格"_s}, longUnit, smaller);
    row("ranking: a short name", Ranking, 1, {u"排名表格"_s, u"右屏排名表格"_s}, u"周小禾"_s, own);
    // The projector's column is relatively wider than its size.
    row("ranking: twelve characters", Ranking, 1, {u"排名表格"_s, u"右屏排名表格"_s}, twelveName, cut, smaller);
}

void TestWholeNames::drawn_within_the_place()
{
    QFETCH(int, page);
    QFETCH(int, record);
    QFETCH(QStringList, controls);
    QFETCH(QString, text);
    QFETCH(QString, outcome);
    QFETCH(QString, projectorOutcome);
    QFETCH(QString, title);
    TestContest contest;
    write_contest(contest, title);
    MainWindow &w = contest.start();

    open_page(w, Page(page), record);

    QHash<QString, bool> whole; // by control
    for (const QString &name : controls) {
        QWidget *control = w.findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        const bool onProjector = name.startsWith(u"右屏"_s);
        const QString expected = onProjector ? projectorOutcome : outcome;
        const Drawn d = drawn_in(control, text);
        const int ownPixels = d.own.pixelSize();
        const qreal pixels = rt::drawn_pixels(d.drawn);
        const QByteArray message = name.toUtf8() + " draws " + d.drawn.text.toUtf8() + " at "
                                 + QByteArray::number(pixels) + " of " + QByteArray::number(ownPixels) + " px";
        const char *where = message.constData();
        QVERIFY2(advance(d.drawn) <= d.width, where);
        QVERIFY2(pixels >= smallest_pixels(ownPixels) - 1e-9, where);
        whole.insert(name, d.drawn.text == text);
        if (expected == u"cut"_s) {
            QVERIFY2(d.drawn.text.endsWith(u'…') && text.startsWith(d.drawn.text.chopped(1)), where);
            QVERIFY2(qFuzzyCompare(pixels, smallest_pixels(ownPixels)), where);
            QVERIFY2(too_wide_at_the_smallest(text, d.own, d.width), where);
            continue;
        }
        QVERIFY2(d.drawn.text == text, where);
        if (expected == u"own"_s)
            QVERIFY2(pixels == ownPixels, where);
        else
            QVERIFY2(pixels < ownPixels, where);
    }
    // Each projector control is whole wherever its operator twin is.
    for (auto at = whole.cbegin(); at != whole.cend(); ++at) {
        const QString twin = u"右屏"_s + at.key();
        if (at.value() && whole.contains(twin))
            QVERIFY2(whole.value(twin), qPrintable(twin));
    }
}

// The settings' font sizes reach the covers at the next showing; the labels
// fit their text in the new size without being given the text again.
void TestWholeNames::fitted_anew_after_a_font_size_change()
{
    TestContest contest;
    contest.write_settings({u"比赛信息|主办单位|"_s + longOrganiser, u"字号|副标题字号|12"_s});
    MainWindow &w = contest.start();
    show_cover(w);
    QCOMPARE(w.封面主办单位->drawn_text().font, w.封面主办单位->font());

    contest.write_settings({u"比赛信息|主办单位|"_s + longOrganiser, u"字号|副标题字号|24"_s});
    show_cover(w);

    const rt::FittedText drawn = w.封面主办单位->drawn_text();
    QCOMPARE(w.封面主办单位->font().pixelSize(), 32);
    QCOMPARE(drawn.text, longOrganiser);
    QVERIFY(drawn.font.pixelSize() < 32);
    QVERIFY(advance(drawn) <= w.封面主办单位->contentsRect().width());
}

QTEST_MAIN(TestWholeNames)
#include "test_whole_names.moc"
