// The ranking page: every score line ranked by its final score, written to
// the ranking file and shown as a table on both halves.
#include "runtime/files.h"
#include "runtime/text.h"
#include "scoring/score_file.h"
#include "scoring/scoring_page.h"
#include "shell/appearance.h"
#include "shell/data_files.h"
#include "shell/main_window.h"

#include <array>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Header texts and column widths of the operator and the projector grid.
const std::array<QString, 4> headers = {u"名次"_s, u"姓 名"_s, u"单    位"_s, u"分数"_s};
constexpr std::array<int, 4> operator_widths = {55, 135, 259, 100};
constexpr std::array<int, 4> projector_widths = {100, 220, 410, 159};

void shape_grid(rt::Grid *grid, int rows)
{
    grid->set_row_count(rows);
    grid->set_column_count(4);
}

void write_header(rt::Grid *grid, const std::array<int, 4> &widths)
{
    for (int column = 0; column < 4; ++column)
        grid->set_cell(0, column, headers[std::size_t(column)]);
    for (int column = 0; column < 4; ++column)
        grid->set_column_width(column, widths[std::size_t(column)]);
}

void set_cell_style(rt::Grid *grid)
{
    const int lastRow = grid->row_count() - 1;
    grid->set_block_font_name(0, 0, lastRow, 3, u"微软雅黑"_s);
    grid->set_block_alignment(0, 0, lastRow, 3, 2);
}

// The ranked rows as both grids show them: the texts stay bytes of the score
// file until a row is shown or read.
class RankingTable : public rt::GridRows {
public:
    explicit RankingTable(RankedScores ranked) : m_ranked(std::move(ranked)) {}
    const RankedScores &ranked() const { return m_ranked; }
    int row_count() const override { return int(m_ranked.rows.size()); }
    QString text(int row, int column) const override
    {
        const RankingRow &ranked = m_ranked.rows[std::size_t(row)];
        switch (column) {
        case 0: return rt::integer_text(row + 1);
        case 1: return decoded(ranked.name);
        case 2: return decoded(ranked.unit);
        case 3: return shown_final_text(decoded(ranked.final_score));
        default: return {};
        }
    }
private:
    QString decoded(ByteSpan span) const { return rt::decode_text(m_ranked.bytes(span).toByteArray()); }
    RankedScores m_ranked;
};

} // namespace

void show_ranking(MainWindow &w)
{
    // A lone CR or LF merges contestants into one row or splits one into two:
    // such a ranking is wrong, and neither half nor the ranking file shows it.
    const QByteArray scoreBytes = rt::read_file_bytes(data_path(paths::scores));
    if (has_foreign_line_break(scoreBytes)) {
        rt::show_message(&w, score_line_fault_text(ScoreLineFault::foreign_line_break), u"错误"_s);
        return;
    }
    apply_appearance(w);
    hide_other_pages(w, StagePage::Ranking);
    const auto table = std::make_shared<const RankingTable>(ranked_scores(scoreBytes));
    const QByteArray rankingBytes = ranking_file_bytes(table->ranked());
    // The buffer is set once with the whole text: appending row by row would
    // copy the growing text again for every row.
    w.排名文本缓冲->setText(rt::decode_text(rankingBytes));

    // The grids show the rows about to be written, which are what the file
    // holds when the write succeeds, and the ranking all the same when it fails.
    const int rowCount = table->row_count() + 1;
    shape_grid(w.排名表格, rowCount);
    shape_grid(w.右屏排名表格, rowCount);
    write_header(w.排名表格, operator_widths);
    write_header(w.右屏排名表格, projector_widths);
    set_cell_style(w.排名表格);
    set_cell_style(w.右屏排名表格);
    w.排名表格->set_rows(1, table);
    w.右屏排名表格->set_rows(1, table);
    w.排名页->show();
    w.右屏排名页->show();
    // Written after the pages are shown, so a failure's message stands over
    // the ranking rather than over two blank halves.
    write_whole_bytes_or_report(&w, paths::ranking, rankingBytes);
}
