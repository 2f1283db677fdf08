// Every save of the program meets a write-protected data file in a folder the
// operator may write into, as an ordinary user: the file keeps its bytes, its
// inode and its permissions, and the operator is told.
#include "support/real_faults.h"
#include "support/test_contest.h"

#include "runtime/text.h"
#include "shell/data_files.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTest>

#include <iterator>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

void click(QWidget *control)
{
    QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    QTest::mouseClick(control, Qt::LeftButton);
}

void compute_result_by_keypad(MainWindow &w)
{
    click(w.打分界面按钮);
    for (const QString &score : {u"9"_s, u"8"_s, u"9"_s}) {
        QTest::keyClicks(w.编辑框单个分数, score);
        click(w.数字按钮确定);
    }
    click(w.按钮打分计算);
}

void show_ranking_page(MainWindow &w) { click(w.名次一览按钮); }

void save_judges(MainWindow &w)
{
    click(w.评委设置按钮);
    w.评委名单编辑框->set_text(u"1#林一帆#主任#1.jpg\n2#赵晓#教授#2.jpg\n3#新#评委#3.jpg"_s);
    click(w.评委设置确定按钮);
}

void save_contestants(MainWindow &w)
{
    click(w.选手设置按钮);
    w.选手名单编辑框->set_text(u"1#罗思远#澜栖第一中学#题#1.jpg"_s);
    click(w.选手设置确定按钮);
}

void save_rules(MainWindow &w)
{
    click(w.规则设置按钮);
    w.规则编辑框->set_text(u"新的规则"_s);
    click(w.规则设置确定按钮);
}

void save_contest_settings(MainWindow &w)
{
    click(w.比赛设置按钮);
    w.比赛名称编辑框->setText(u"新的比赛"_s);
    click(w.比赛设置确定按钮);
}

const QString scores = u"01#罗思远#澜栖第一中学#9#8#9#9#2026-12-15 05:19:02\r\n02#韩知秋#澜栖第二中学#"_s;

// A contest with every data file, the score file holding one result.
void write_contest(TestContest &c)
{
    c.write_text(u"data/评委.txt"_s, u"1#林一帆#主任#1.jpg\r\n2#赵晓#教授#2.jpg"_s);
    c.write_text(u"data/选手.txt"_s, u"01#罗思远#澜栖第一中学#题#1.jpg\r\n02#韩知秋#澜栖第二中学#题#2.jpg"_s);
    c.write_text(u"data/打分.txt"_s, scores);
    c.write_text(u"data/排名.txt"_s, u"1#罗思远#澜栖第一中学#8.666667\r\n2#韩知秋#澜栖第二中学#\r\n"_s);
    c.write_text(u"data/规则.txt"_s, u"旧的规则"_s);
    c.write_settings({u"比赛信息|比赛名称|旧的比赛"_s, u"规则字号|规则字号|32"_s});
}

void set_mode(const QString &path, mode_t mode)
{
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

// The base and data folders and every data file writable by all, so that
// only the file a test protects is refused, whoever runs the program.
void make_contest_writable_by_all(const QString &folder)
{
    set_mode(folder, 0777);
    set_mode(folder + u"/data"_s, 0777);
    for (const QString &name : QDir(folder + u"/data"_s).entryList(QDir::Files))
        set_mode(folder + u"/data/"_s + name, 0666);
}

struct Save {
    const char *name;
    const char16_t *file;
    const QString &relative_path;
    void (*run)(MainWindow &);
};

const Save saves[] = {
    {"score file", u"data/打分.txt", paths::scores, compute_result_by_keypad},
    {"ranking file", u"data/排名.txt", paths::ranking, show_ranking_page},
    {"judge list", u"data/评委.txt", paths::judges, save_judges},
    {"contestant list", u"data/选手.txt", paths::contestants, save_contestants},
    {"rules", u"data/规则.txt", paths::rules, save_rules},
    {"settings", u"data/比赛信息.ini", paths::settings, save_contest_settings},
    // The rules editor saves the rules, then their size into the settings.
    {"settings, from the rules editor", u"data/比赛信息.ini", paths::settings, save_rules},
};

} // namespace

class TestReadOnlyFiles : public QObject {
    Q_OBJECT

private slots:
    void every_save_keeps_a_protected_file_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("asOrdinaryUser");
        for (int i = 0; i < int(std::size(saves)); ++i) {
            QTest::addRow("%s, as an ordinary user", saves[i].name) << i << true;
            // Root may write any file, but one that nobody may write is read-only by intent.
            QTest::addRow("%s, as the user running the tests", saves[i].name) << i << false;
        }
    }
    void every_save_keeps_a_protected_file()
    {
        QFETCH(int, index);
        QFETCH(bool, asOrdinaryUser);
        const Save &save = saves[index];
        const QString file = QString::fromUtf16(save.file);
        TestContest c;
        c.answer_yes = true; // the contestant list may clear the saved result
        write_contest(c);
        make_contest_writable_by_all(c.folder());
        const QString path = c.folder() + u'/' + file;
        set_mode(path, 0444);
        const QByteArray bytes = c.bytes(file);
        const std::optional<QString> identity = file_identity(path);
        const QStringList dataFiles = QDir(c.folder() + u"/data"_s).entryList(QDir::Files | QDir::Hidden);
        QHash<QString, QByteArray> before; // every data file, so that no save is done by half
        for (const QString &name : dataFiles)
            before.insert(name, c.bytes(u"data/"_s + name));
        {
            std::optional<OrdinaryUser> user;
            if (asOrdinaryUser)
                QVERIFY(user.emplace().active());
            MainWindow &w = c.start();
            save.run(w);
        }
        QCOMPARE(c.bytes(file), bytes);
        QCOMPARE(file_identity(path), identity);
        QVERIFY(!c.messages.isEmpty());
        QCOMPARE(c.messages.last().text, write_failure_text(save.relative_path));
        QCOMPARE(c.messages.last().title, u"错误"_s);
        QCOMPARE(c.text(u"data/打分.txt"_s), scores); // no save lost a result
        QCOMPARE(QDir(c.folder() + u"/data"_s).entryList(QDir::Files | QDir::Hidden), dataFiles);
        for (const QString &name : dataFiles)
            QVERIFY2(c.bytes(u"data/"_s + name) == before.value(name), qPrintable(name));
    }
};

QTEST_MAIN(TestReadOnlyFiles)
#include "test_read_only_files.moc"
