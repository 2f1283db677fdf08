// The window as the program's own start-up (run_program) leaves it, on a
// scaled desktop: the start-up runs under an environment that scales the
// desktop (QT_FONT_DPI, as an X desktop's Xft.dpi gives it), and the checks
// run inside its message loop.
#include "shell/main_window.h"
#include "app/startup.h"
#include "support/test_contest.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

MainWindow *main_window()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = dynamic_cast<MainWindow *>(widget))
            return window;
    return nullptr;
}

// The pixel height of the desktop's default font at 96 dpi.
int default_font_pixels()
{
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    return font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96.0 / 72.0);
}

} // namespace

class TestScaledDesktop : public QObject {
    Q_OBJECT
private slots:
    void the_desktop_is_scaled();
    void window_fills_both_screens_in_device_pixels();
    void controls_keep_their_pixel_places_and_fonts();
    void score_box_has_the_focus_from_the_start();
};

// Without a scale asked for, the other checks would prove nothing.
void TestScaledDesktop::the_desktop_is_scaled()
{
    const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
    QVERIFY2(dpi > 96, "run with QT_FONT_DPI above 96");
    QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()
                    * QGuiApplication::primaryScreen()->devicePixelRatio()),
             dpi);
}

void TestScaledDesktop::window_fills_both_screens_in_device_pixels()
{
    MainWindow *w = main_window();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->devicePixelRatioF(), 1.0);
    QCOMPARE(w->geometry(), QRect(0, 0, 2048, 768));
    QCOMPARE(w->windowHandle()->geometry(), QRect(0, 0, 2048, 768));
    QCOMPARE(w->grab().size(), QSize(2048, 768));
}

void TestScaledDesktop::controls_keep_their_pixel_places_and_fonts()
{
    MainWindow *w = main_window();
    QVERIFY(w);
    QCOMPARE(w->编辑框单个分数->mapTo(w, QPoint(0, 0)), QPoint(681 + 18, 216 + 26));
    QCOMPARE(w->编辑框单个分数->size(), QSize(132, 55));
    QCOMPARE(QFontInfo(w->编辑框单个分数->font()).pixelSize(), 40);
    QCOMPARE(QFontInfo(w->右屏封面比赛名称->font()).pixelSize(), 85);
    // Controls in the GUI's default font get it at 96 dpi as well.
    QCOMPARE(QFontInfo(w->比赛封面按钮->font()).pixelSize(), default_font_pixels());
}

// The program sets the focus before its window is shown; it must still be in
// the score box once the window is up, not on the first control created.
void TestScaledDesktop::score_box_has_the_focus_from_the_start()
{
    MainWindow *w = main_window();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(QApplication::focusWidget(), w->编辑框单个分数);
}

namespace {

// Runs the tests once the program's message loop has started, then ends the
// program with their result.
void run_tests_in_message_loop()
{
    QTimer::singleShot(0, qApp, [] {
        TestScaledDesktop tests;
        QCoreApplication::exit(QTest::qExec(&tests, QCoreApplication::arguments()));
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(run_tests_in_message_loop)

int main(int argc, char **argv)
{
    TestContest contest; // an empty contest as the current folder; messages recorded
    return run_program(argc, argv);
}

#include "test_scaled_desktop.moc"
