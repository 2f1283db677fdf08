#pragma once
// The three record pages (and the scoring page, which shares the current
// contestant) described once, so that the tests can run the same steps on
// each of them from a table.
#include "scoring/scoring_page.h"
#include "shell/main_window.h"
#include "stage/stage_pages.h"
#include "support/test_contest.h"

#include <QString>
#include <QStringList>
#include <array>

using namespace Qt::StringLiterals;

struct RecordPage {
    const char *name;
    StagePage stage;
    void (*open)(MainWindow &);          // the page button
    void (*load)(MainWindow &);          // the page's loader
    bool judges;                         // judge list rather than contestant list
    qint32 ContestState::*index;
    qint32 ContestState::*count;
    // What the page shows of the record's name, on the operator half.
    QString (*shown_name)(MainWindow &);
};

inline const std::array<RecordPage, 4> record_pages = {{
    {"contestant page", StagePage::Contestant, show_contestant_page, show_contestant_info, false,
     &ContestState::current_contestant_index, &ContestState::contestant_count,
     [](MainWindow &w) { return w.选手页姓名->text(); }},
    {"judge overview", StagePage::JudgeOverview, show_judge_overview, show_judge_card, true,
     &ContestState::judge_card_index, &ContestState::judge_count,
     [](MainWindow &w) { return w.评委一览姓名->text(); }},
    {"contestant overview", StagePage::ContestantOverview,
     show_contestant_overview, show_contestant_card, false,
     &ContestState::overview_index, &ContestState::overview_count,
     [](MainWindow &w) { return w.选手一览姓名->text(); }},
    // The scoring page's own header belongs to the scoring page; what matters
    // here is which contestant the shared record holds.
    {"scoring page", StagePage::Scoring, show_scoring_page, show_scoring_header, false,
     &ContestState::current_contestant_index, &ContestState::contestant_count,
     [](MainWindow &w) { return w.state.current_contestant_name; }},
}};

inline QString list_file(const RecordPage &page)
{
    return page.judges ? u"data/评委.txt"_s : u"data/选手.txt"_s;
}

inline QString photo_folder(const RecordPage &page)
{
    return page.judges ? u"评委照片/"_s : u"选手照片/"_s;
}

// Record n: number n, name "名n", unit (a judge's title) "单位n", topic "题目n"
// for contestants, photo "pn.jpg".
inline QString record_line(const RecordPage &page, int n, const QString &number = {})
{
    const QString k = QString::number(n);
    const QString head = (number.isEmpty() ? k : number) + u"#名"_s + k + u"#单位"_s + k;
    const QString photo = u"#p"_s + k + u".jpg"_s;
    return page.judges ? QString(head + photo) : QString(head + u"#题目"_s + k + photo);
}

inline QString record_name(int n) { return u"名"_s + QString::number(n); }

// A list of `records` records joined with CR LF, none after the last line,
// with a photo for each record.
inline void write_list(TestContest &contest, const RecordPage &page, int records)
{
    QStringList lines;
    for (int n = 1; n <= records; ++n) {
        lines.append(record_line(page, n));
        contest.write_bytes(photo_folder(page) + u"p"_s + QString::number(n) + u".jpg"_s,
                            test_jpeg(Qt::red));
    }
    contest.write_text(list_file(page), lines.join(u"\r\n"_s));
}
