#pragma once
// Helpers shared by the scoring tests: keying scores on the keypad as the
// operator does, and reading both halves' score lists.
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
    return result_labels(w.透明标签最高分, w.透明标签最低分, w.透明标签最终分);
}

inline QStringList projector_labels(MainWindow &w)
{
    return result_labels(w.右屏透明标签最高分, w.右屏透明标签最低分, w.右屏透明标签最终分);
}

} // namespace scoring_fixture

// Both score lists hold `expected`, item for item.
#define COMPARE_SCORE_LISTS(w, expected)                                                           \
    do {                                                                                           \
        QCOMPARE((w).列表框->items(), (expected));                                                 \
        QCOMPARE((w).右屏列表框->items(), (expected));                                             \
    } while (false)
