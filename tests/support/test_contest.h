#pragma once
// A contest in a temporary base folder for GUI tests: the current folder and
// the program folder point into it, message boxes and questions are recorded
// instead of shown, and the clock stands still at 2026-12-14 10:30:00.
#include "runtime/clock.h"
#include "runtime/controls.h"
#include "runtime/files.h"
#include "shell/contest_state.h"
#include "shell/main_window.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

struct RecordedMessage {
    QString text;
    QString title;
    bool question = false; // asked with "是" and "否"
};

class TestContest {
public:
    // With `withDataFolder`, the folder "data" exists (most tests want it).
    explicit TestContest(bool withDataFolder = true);
    ~TestContest();

    QString folder() const;
    // Files under the base folder; the relative path uses "/" or "\"; folders are created.
    void write_bytes(const QString &relativePath, const QByteArray &bytes);
    void write_text(const QString &relativePath, const QString &text); // GB18030
    QByteArray bytes(const QString &relativePath) const;
    QString text(const QString &relativePath) const;
    void remove(const QString &relativePath);
    // A settings file from "section|key|value" rows.
    void write_settings(const QStringList &rows);

    // Creates the window, shows and activates it, and runs init_main_window.
    MainWindow &start();
    MainWindow &window();
    // Destroys the window (the state record is kept unless `freshState`).
    void stop(bool freshState = true);

    QList<RecordedMessage> messages;
    // The answer to every question: "否", the default, unless a test says "是".
    bool answer_yes = false;
    ContestState state;

    static const QDateTime fixed_now;
    static const QString fixed_now_text; // "2026-12-14 10:30:00"

private:
    QTemporaryDir m_dir;
    QString m_previousFolder;
    rt::ClockOverride m_clock;
    rt::MessageBoxOverride m_messageBox;
    rt::ProgramFolderOverride m_programFolder;
    std::unique_ptr<MainWindow> m_window;
};

// Control groups that several tests look at.
QList<rt::Button *> keypad_keys(MainWindow &w); // the fifteen keys that follow the scoring page
QList<rt::Label *> title_labels(MainWindow &w); // every label of the contest title
QList<rt::Label *> organiser_labels(MainWindow &w);

// A small valid JPEG of one colour, for photos and theme pictures.
QByteArray test_jpeg(const QColor &colour, int width = 8, int height = 8);

// Generated list files of any length, CR LF between the lines: judge i is
// "i#评委i#教授#j.jpg", contestant i is "i#选手i#单位#题目#p.jpg".
QString generated_judge_list(int judges);
QString generated_contestant_list(int contestants);
