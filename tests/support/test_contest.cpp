/*
 * Builds a throwaway contest for GUI tests. The constructor moves the current folder into a
 * temporary directory and installs clock, message-box and program-folder overrides. The file
 * helpers read and write paths under that directory, and start and stop create and destroy the
 * main window over the shared state record. Free helpers gather control groups and generate list
 * files and pictures.
 */
#include "test_contest.h"

#include "runtime/ini.h"
#include "runtime/text.h"
#include "app/event_bindings.h"
#include "app/startup.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

const QDateTime TestContest::fixed_now(QDate(2026, 12, 14), QTime(10, 30, 0));
const QString TestContest::fixed_now_text = QStringLiteral("2026-12-14 10:30:00");

namespace {
// Turns backslashes into slashes and strips leading slashes, since QTemporaryDir::filePath takes
// only relative names: "\\data\\a.txt" becomes "data/a.txt".
QString normalised(const QString &relativePath)
{
    QString path = relativePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return path;
}
} // namespace

// m_dir is declared before m_programFolder, so its path exists when that override is built. Every
// message box, question or not, is recorded and answered with answer_yes.
TestContest::TestContest(bool withDataFolder)
    : m_previousFolder(QDir::currentPath()),
      m_clock([] { return fixed_now; }),
      m_messageBox([this](const QString &text, const QString &title, rt::MessageButtons buttons) {
          messages.append({text, title, buttons == rt::MessageButtons::yes_no});
          return answer_yes;
      }),
      m_programFolder(m_dir.path())
{
    QDir::setCurrent(m_dir.path());
    if (withDataFolder)
        QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    init_contest_state(state);
}

// The window goes first, while the overrides are still alive and the current folder is still the
// temporary directory.
TestContest::~TestContest()
{
    m_window.reset();
    QDir::setCurrent(m_previousFolder);
}

QString TestContest::folder() const { return m_dir.path(); }

void TestContest::write_bytes(const QString &relativePath, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(normalised(relativePath));
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // On a failed open QVERIFY2 records the failure and returns, so nothing is written.
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(bytes);
}

void TestContest::write_text(const QString &relativePath, const QString &text)
{
    write_bytes(relativePath, rt::encode_text(text));
}

QByteArray TestContest::bytes(const QString &relativePath) const
{
    QFile file(m_dir.filePath(normalised(relativePath)));
    // A missing or unreadable file reads as empty, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString TestContest::text(const QString &relativePath) const
{
    return rt::decode_text(bytes(relativePath));
}

void TestContest::remove(const QString &relativePath)
{
    QFile::remove(m_dir.filePath(normalised(relativePath)));
}

void TestContest::write_settings(const QStringList &rows)
{
    QByteArray content;
    for (const QString &row : rows) {
        // Missing parts become empty, so "比赛信息|比赛名称" sets that key to an empty value. Each row is
        // merged into the content built so far.
        const QStringList parts = row.split(QLatin1Char('|'));
        content = rt::ini_with_value(content, parts.value(0), parts.value(1), parts.value(2));
    }
    write_bytes(QStringLiteral("data/比赛信息.ini"), content);
}

MainWindow &TestContest::start()
{
    // bind_events runs before the window is shown, and init_main_window only after activation is
    // awaited. A window that never activates gives a warning, not a failure.
    m_window = std::make_unique<MainWindow>(state);
    bind_events(*m_window);
    m_window->show();
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("the test window did not become active");
    init_main_window(*m_window);
    return *m_window;
}

MainWindow &TestContest::window() { return *m_window; }

void TestContest::stop(bool freshState)
{
    m_window.reset();
    if (freshState)
        init_contest_state(state);
}

QByteArray test_jpeg(const QColor &colour, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

QList<rt::Button *> keypad_keys(MainWindow &w)
{
    return {w.数字按钮0, w.数字按钮1, w.数字按钮2, w.数字按钮3, w.数字按钮4,
            w.数字按钮5, w.数字按钮6, w.数字按钮7, w.数字按钮8, w.数字按钮9,
            w.数字按钮小数点, w.数字按钮确定, w.数字按钮退格, w.数字按钮清零, w.数字按钮删除};
}

QList<rt::Label *> title_labels(MainWindow &w)
{
    return {w.选手页比赛名称, w.右屏选手页比赛名称, w.打分页比赛名称, w.右屏打分页比赛名称,
            w.封面比赛名称, w.右屏封面比赛名称, w.右屏2投影封面比赛名称};
}

QList<rt::Label *> organiser_labels(MainWindow &w)
{
    return {w.封面主办单位, w.右屏封面主办单位, w.右屏2投影封面主办单位};
}

namespace {

// With count 2, kind "评委" and rest "教授#j.jpg", the result is "1#评委1#教授#j.jpg\r\n2#评委2#教授#j.jpg",
// with no trailing CR LF. A count of 0 gives an empty string.
QString numbered_lines(int count, const QString &kind, const QString &rest)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(rt::integer_text(i) + u'#' + kind + rt::integer_text(i) + u'#' + rest);
    return lines.join(QStringLiteral(u"\r\n"));
}

} // namespace

QString generated_judge_list(int judges)
{
    return numbered_lines(judges, QStringLiteral(u"评委"), QStringLiteral(u"教授#j.jpg"));
}

QString generated_contestant_list(int contestants)
{
    return numbered_lines(contestants, QStringLiteral(u"选手"), QStringLiteral(u"单位#题目#p.jpg"));
}
