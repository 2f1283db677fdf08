#pragma once
// Helpers shared by the scoring tests: keying scores on the keypad as the
// operator does, and reading both halves' score lists.
#include "shell/data_files.h"
#include "support/test_contest.h"

#include <QTest>

namespace scoring_fixture {

using namespace Qt::StringLiterals;

// Taps the keys of `score` ("9.5") and then "确定".
inline void key_in(MainWindow &w, const QString &score)
{
    for (const QChar c : score) {
        if (c == u'.')
            w.数字按钮小数点->click();
        else
            w.findChild<rt::Button *>(u"数字按钮"_s + c)->click();
    }
    w.数字按钮确定->click();
}

inline void key_in_all(MainWindow &w, const QString &scores)
{
    for (const QString &score : scores.split(u' ', Qt::SkipEmptyParts))
        key_in(w, score);
}

// The three result labels of one half: highest, lowest, final.
inline QStringList result_labels(rt::Label *highest, rt::Label *lowest, rt::Label *finalScore)
{
    return {highest->text(), lowest->text(), finalScore->text()};
}

inline QStringList operator_labels(MainWindow &w)
{
    return result_labels(w.最高分标签, w.最低分标签, w.最终分标签);
}

inline QStringList projector_labels(MainWindow &w)
{
    return result_labels(w.右屏最高分标签, w.右屏最低分标签, w.右屏最终分标签);
}

// The "错误" messages of a score file whose line cannot take a result.
inline QString unreadable_file_text()
{
    return u"打分文件不存在、为空或无法读取，成绩未能保存！\n"_s + data_path(paths::scores);
}
inline QString foreign_line_break_text()
{
    return u"打分文件中有单独的 CR 或 LF 换行符，此后的行与选手对应不上：这些选手的成绩"
           u"无法保存，名次也可能不准。请把该文件的换行全部改为 CR LF。\n"_s
           + data_path(paths::scores);
}
inline const QString no_line_text =
    u"打分文件中没有该选手的记录，成绩未能保存！在“选手设置”中保存选手名单可重建"
    u"打分文件，但已存的成绩会全部清空。"_s;

} // namespace scoring_fixture

// Both score lists hold `expected`, item for item.
#define COMPARE_SCORE_LISTS(w, expected)                                                           \
    do {                                                                                           \
        QCOMPARE((w).分数列表->items(), (expected));                                                 \
        QCOMPARE((w).右屏分数列表->items(), (expected));                                             \
    } while (false)
