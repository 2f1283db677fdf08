// The cover, the rules page with its font sizes and text, and the projector
// cover overlay over whatever page is shown.
#include "runtime/controls.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "scoring/scoring_page.h"
#include "shell/main_window.h"
#include "stage/stage_pages.h"
#include "support/test_contest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every stage page. verify_only_page_shown walks this list, so a page left out of it would go
// unchecked.
const StagePage all_pages[] = {StagePage::Cover,   StagePage::ContestantOverview,
                               StagePage::JudgeOverview, StagePage::Ranking,
                               StagePage::Contestant, StagePage::Scoring, StagePage::Rules};

// Checks both halves of every page: the operator and projector panels of shownPage must be shown,
// and the panels of every other page hidden.
void verify_only_page_shown(MainWindow &w, StagePage shownPage)
{
    for (StagePage page : all_pages) {
        QCOMPARE(rt::shown(w.operator_panel(page)), page == shownPage);
        QCOMPARE(rt::shown(w.projector_panel(page)), page == shownPage);
    }
}

// The widget the audience sees in the middle of the projector half.
QWidget *projector_top(MainWindow &w)
{
    // Takes the overlay's parent as the projector half and asks which child lies at its centre.
    // For example, a 1920×1080 half is probed at (960, 540).
    QWidget *half = w.右屏2投影封面->parentWidget();
    return half->childAt(half->width() / 2, half->height() / 2);
}

// childAt returns the deepest child at the point, such as a label inside a panel. A hit therefore
// counts when it is the panel itself or any descendant of it.
bool lies_in(QWidget *hit, QWidget *panel)
{
    return hit == panel || panel->isAncestorOf(hit);
}

} // namespace

class TestCoverRules : public QObject {
    Q_OBJECT
private slots:
    void cover_and_rules_switch_the_pages();
    void rules_sizes_and_text_data();
    void rules_sizes_and_text();
    void rules_text_comes_from_the_program_folder();
    void projector_cover_lies_over_every_page();
    void demo_rules_fit_the_rules_page();
};

// The second show_cover checks that showing the page already shown still leaves exactly that one
// page visible.
void TestCoverRules::cover_and_rules_switch_the_pages()
{
    TestContest contest;
    MainWindow &w = contest.start();
    show_rules_page(w);
    verify_only_page_shown(w, StagePage::Rules);
    show_cover(w);
    verify_only_page_shown(w, StagePage::Cover);
    show_cover(w);
    verify_only_page_shown(w, StagePage::Cover);
}

void TestCoverRules::rules_sizes_and_text_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("rules"); // empty: no rules file at all
    QTest::addColumn<int>("operatorSize");
    QTest::addColumn<int>("projectorSize");
    // The two lines are joined with CR LF, and both labels are expected to hold this text
    // unchanged.
    const QString rules = u"一、第一条\r\n二、第二条"_s;
    // Both sized rows fit operator size = setting × 5/8, with the projector size equal to the
    // setting: 40 gives 25, and 32 gives 20.
    QTest::newRow("40") << QStringList{u"规则字号|规则字号|40"_s} << rules << 25 << 40;
    QTest::newRow("32") << QStringList{u"规则字号|规则字号|32"_s} << rules << 20 << 32;
    // Without the rules font key, both labels report 0 points.
    QTest::newRow("missing key") << QStringList{u"比赛信息|比赛名称|x"_s} << rules << 0 << 0;
    // An empty rules column writes no file, so the labels are expected empty while the sizes still
    // follow the setting.
    QTest::newRow("missing rules file") << QStringList{u"规则字号|规则字号|40"_s} << QString() << 25 << 40;
}

void TestCoverRules::rules_sizes_and_text()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, rules);
    QFETCH(int, operatorSize);
    QFETCH(int, projectorSize);
    TestContest contest;
    contest.write_settings(settings);
    // The file is written only for non-empty text, so the last row tests a missing file rather
    // than an empty one.
    if (!rules.isEmpty())
        contest.write_text(u"data/规则.txt"_s, rules);
    MainWindow &w = contest.start();

    show_rules_page(w);

    verify_only_page_shown(w, StagePage::Rules);
    QCOMPARE(rt::font_points(w.规则文本), operatorSize);
    QCOMPARE(rt::font_points(w.右屏规则文本), projectorSize);
    QCOMPARE(w.规则文本->text(), rules);
    QCOMPARE(w.右屏规则文本->text(), rules);
}

// The base folder and a temporary program folder each hold a rules file with different text, and
// both halves must show the program folder's text.
void TestCoverRules::rules_text_comes_from_the_program_folder()
{
    TestContest contest;
    contest.write_text(u"data/规则.txt"_s, u"基础文件夹的规则"_s);
    QTemporaryDir programFolder;
    QDir(programFolder.path()).mkpath(u"data"_s);
    QVERIFY(rt::write_file_bytes(programFolder.path() + u"/data/规则.txt"_s,
                                 rt::encode_text(u"程序文件夹的规则"_s)));
    // The override lives until the end of the test, so it is in effect both at start() and when
    // the rules page is shown.
    rt::ProgramFolderOverride program(programFolder.path());
    MainWindow &w = contest.start();

    show_rules_page(w);

    QCOMPARE(w.规则文本->text(), u"程序文件夹的规则"_s);
    QCOMPARE(w.右屏规则文本->text(), u"程序文件夹的规则"_s);
}

void TestCoverRules::projector_cover_lies_over_every_page()
{
    TestContest contest;
    MainWindow &w = contest.start();
    rt::PictureBox *overlay = w.右屏2投影封面;
    QVERIFY(!rt::shown(overlay));
    w.右屏封面页->raise(); // whatever lay in front before, the press puts the overlay on top

    toggle_projector_cover(w);
    QVERIFY(rt::shown(overlay));
    verify_only_page_shown(w, StagePage::Cover); // the operator half is left alone
    // The operator half still shows the cover page, but the projector centre now hits the overlay.
    QVERIFY(lies_in(projector_top(w), overlay));

    // Every page opener, the cover included, must leave the overlay both shown and on top of the
    // projector half.
    for (void (*open)(MainWindow &) : {show_rules_page, show_contestant_page, show_scoring_page,
                                       show_ranking, show_judge_overview,
                                       show_contestant_overview, show_cover}) {
        open(w);
        QVERIFY(rt::shown(overlay));
        QVERIFY(lies_in(projector_top(w), overlay));
    }
    // Scoring is left as the current page, so once the overlay is gone the scoring panel must be
    // what lies at the projector centre.
    show_scoring_page(w);

    toggle_projector_cover(w);
    QVERIFY(!rt::shown(overlay));
    verify_only_page_shown(w, StagePage::Scoring);
    QVERIFY(lies_in(projector_top(w), w.右屏打分页));
}

// The contest the demo tool writes shows its whole rules text on both halves.
void TestCoverRules::demo_rules_fit_the_rules_page()
{
    rt::install_font_substitutions(); // the faces the program draws with
    TestContest contest(false);
    QProcess tool;
    // The tool's path comes from the DEMO_CONTEST_TOOL macro, decoded with QFile::decodeName, and
    // the contest folder is its only argument.
    tool.start(QFile::decodeName(DEMO_CONTEST_TOOL), {contest.folder()});
    // Waits at most 120000 ms. A tool still running then, or one ending with a nonzero exit code,
    // fails the test.
    QVERIFY(tool.waitForFinished(120000));
    QCOMPARE(tool.exitCode(), 0);
    MainWindow &w = contest.start();

    w.比赛规则按钮->click();

    for (rt::Label *label : {w.规则文本, w.右屏规则文本}) {
        QVERIFY(!label->text().isEmpty());
        // heightForWidth gives the height the text needs at the label's current width, and the
        // whole text fits only if that is no more than the label's height. The object name tells
        // which half failed.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->objectName()));
    }
}

QTEST_MAIN(TestCoverRules)
#include "test_cover_rules.moc"
