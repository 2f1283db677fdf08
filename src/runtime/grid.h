#pragma once
// The grid: a read-only table view whose texts are asked for as they show.
#include "runtime/row_scrolling.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QTableView>
#include <functional>
#include <memory>

namespace rt {

// Texts of a block of grid rows, asked for when a cell is shown or read, so
// that a grid of many rows costs only the rows on screen.
class GridRows {
public:
    virtual ~GridRows() = default;
    virtual int row_count() const = 0;
    virtual QString text(int row, int column) const = 0;
};

struct FittedText; // defined in runtime/controls.h

// Grid: 0-based cells, row 0 is the header row, drawn like any other row and
// kept in view above the other rows while they scroll. The operator cannot
// edit cells. A font or alignment set over a block of cells applies to the
// block's columns, in the rows that exist and in rows added later. A text
// too wide for its cell is fitted to it (fit_to_width). The grid is a view:
// formatting costs per column, painting per row on screen.
class Grid : public ScrollsByRows<QTableView> {
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);
    void set_row_count(int rows);
    void set_column_count(int columns);
    int row_count() const;
    int column_count() const;
    void set_cell(int row, int column, const QString &text);
    // The rows from `firstRow` on, as far as the grid has rows now, show the
    // texts of `rows` in place of what they held; rows and columns cut off
    // later by a smaller count are gone for good. The grid filled anew starts
    // at its first row, and so do the grids scrolled with it.
    void set_rows(int firstRow, std::shared_ptr<const GridRows> rows);
    QString cell(int row, int column) const;
    void set_column_width(int column, int pixels);
    void set_block_font_points(int row0, int column0, int row1, int column1, int points);
    void set_block_font_name(int row0, int column0, int row1, int column1, const QString &family);
    // Alignment code 2 is centred; 0 left, 1 right.
    void set_block_alignment(int row0, int column0, int row1, int column1, int code);
    QFont cell_font(int row, int column) const;
    Qt::Alignment cell_alignment(int row, int column) const;
    // The font, text and scale that a cell is drawn in.
    FittedText drawn_cell(int row, int column) const;
    // Grids of the same rows (a table and its twin on the other screen)
    // scroll as one (ScrollsByRows) and always show the same first row.
    static void scroll_together(const QList<Grid *> &grids);
protected:
    int scrolled_row_height() const override;
    int scrolled_row_count() const override;
private:
    class Cells;
    class HeaderRow;
    // What the blocks set for one column.
    struct ColumnFormat {
        int points = 0;            // 0: leave the size
        QString family;            // empty: leave the face
        int alignmentCode = -1;    // -1: leave the alignment
        bool operator==(const ColumnFormat &) const = default;
    };
    Cells *m_cells;
    QList<ColumnFormat> m_columnFormats;
    ColumnFormat column_format(int column) const;
    void change_column_formats(int column0, int column1,
                               const std::function<void(ColumnFormat &)> &change);
    void update_row_height();
    void hide_header_from_the_rows();
    // A cell as it is drawn: for the header row, in the header above the rows.
    QStyleOptionViewItem cell_option(int row, int column) const;
};

} // namespace rt
