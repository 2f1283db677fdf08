// The ranking page: every score line ranked by its final score, written to
// the ranking file and shown as a table on both halves.
#include "runtime/text.h"
#include "scoring/score_file.h"
#include "scoring/scoring_page.h"
#include "shell/appearance.h"
#include "shell/data_files.h"
#include "shell/main_window.h"

#include <array>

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

void write_row(rt::Grid *grid, int row, const RankingRow &ranked, const QString &shownScore)
{
    grid->set_cell(row, 0, rt::integer_text(row));
    grid->set_cell(row, 1, ranked.name);
    grid->set_cell(row, 2, ranked.unit);
    grid->set_cell(row, 3, shownScore);
}

} // namespace

void show_ranking(MainWindow &w)
{
    apply_appearance(w);
    hide_other_pages(w, StagePage::Ranking);
    const std::vector<RankingRow> rows = ranked_rows(read_list_lines(paths::scores));
    const QString text = ranking_text(rows);
    // The buffer is set once with the whole text: appending row by row would
    // copy the growing text again for every row.
    w.编辑框12->setText(text);

    // The grids show the rows about to be written, which are what the file
    // holds when the write succeeds, and the ranking all the same when it fails.
    const int rowCount = int(rows.size()) + 1;
    shape_grid(w.高级表格1, rowCount);
    shape_grid(w.右屏高级表格1, rowCount);
    write_header(w.高级表格1, operator_widths);
    write_header(w.右屏高级表格1, projector_widths);
    set_cell_style(w.高级表格1);
    set_cell_style(w.右屏高级表格1);
    for (int r = 1; r < rowCount; ++r) {
        const RankingRow &ranked = rows[std::size_t(r - 1)];
        const QString shownScore = shown_final_text(ranked.final_score);
        write_row(w.高级表格1, r, ranked, shownScore);
        write_row(w.右屏高级表格1, r, ranked, shownScore);
    }
    w.图片框排名->show();
    w.右屏图片框排名->show();
    // Written after the pages are shown, so a failure's message stands over
    // the ranking rather than over two blank halves.
    write_whole_text_or_report(&w, paths::ranking, text);
}
