/*
 * Holds a read-only grid whose texts live in the Cells model: cells written one by one sit in a
 * hash, and any other cell is asked of a shared block of rows only when it is shown or read. Row 0
 * stays hidden among the rows and is painted instead by HeaderRow, through the same delegate and
 * cell_option, so it looks like the others but does not scroll. Fonts and alignments are kept per
 * column in m_columnFormats, and the model asks the Grid for them in data(). A change to a format
 * redraws only the columns it touches, and a font change also recomputes the height shared by all
 * rows and the header.
 */
#include "runtime/grid.h"

#include "runtime/controls.h"
#include "runtime/fitted_items.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <limits>

namespace rt {

namespace {

// Code 1 is right, 2 centred; any other value, including the unset -1, is left. Every case is
// centred vertically.
Qt::Alignment grid_alignment(int code)
{
    switch (code) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

// The grid's texts: cells written one by one, over rows given as a block.
class Grid::Cells : public QAbstractTableModel {
public:
    // Parented to the grid, so the model goes with it; m_grid is asked for each cell's font and
    // alignment.
    explicit Cells(Grid *grid) : QAbstractTableModel(grid), m_grid(grid) {}

    // A flat table: no index has children.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    // Without ItemIsEditable, no cell can be edited, whatever the view's edit triggers.
    Qt::ItemFlags flags(const QModelIndex &) const override
    {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        switch (role) {
        // Font and alignment come from the cell's column format; the row plays no part.
        case Qt::DisplayRole: return text(index.row(), index.column());
        case Qt::FontRole: return m_grid->cell_font(index.row(), index.column());
        case Qt::TextAlignmentRole: return int(m_grid->cell_alignment(index.row(), index.column()));
        default: return {};
        }
    }

    // A written cell wins over the block. Block rows are offset by the block's first row: with the
    // block at row 3, grid row 5 shows block row 2.
    QString text(int row, int column) const
    {
        if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
            return {};
        const auto written = m_written.constFind(cell_key(row, column));
        if (written != m_written.cend())
            return *written;
        if (m_block && row >= m_blockFirst && row < m_blockEnd && column < m_blockColumns)
            return m_block->text(row - m_blockFirst, column);
        return {};
    }

    void set_text(int row, int column, const QString &text)
    {
        if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
            return;
        // Writing a cell again replaces its text.
        m_written.insert(cell_key(row, column), text);
        emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
    }

    void set_block(int firstRow, std::shared_ptr<const GridRows> rows)
    {
        // Negative first rows become 0, and the end is cut at today's row count. With 10 rows,
        // first row 4 and a 20-row block, rows 4 to 9 show block rows 0 to 5, and rows added later
        // do not. A null block gives an empty range.
        m_blockFirst = qMax(0, firstRow);
        m_blockEnd = qMin(m_rows, m_blockFirst + (rows ? rows->row_count() : 0));
        // Columns added later stay empty for the block's rows.
        m_blockColumns = m_columns;
        m_block = std::move(rows);
        // Written cells in the covered rows are dropped, so the block shows through them.
        forget_written([this](int row) { return row >= m_blockFirst && row < m_blockEnd; });
        cells_changed(0, m_columns - 1);
    }

    void set_size(int rows, int columns)
    {
        // Cells written in rows that are cut off are dropped and the block's end trimmed, so a
        // later, larger count brings those rows back empty.
        if (rows < m_rows) {
            beginRemoveRows({}, rows, m_rows - 1);
            m_rows = rows;
            forget_written([rows](int row) { return row >= rows; });
            m_blockEnd = qMin(m_blockEnd, rows);
            endRemoveRows();
        } else if (rows > m_rows) {
            beginInsertRows({}, m_rows, rows - 1);
            m_rows = rows;
            endInsertRows();
        }
        if (columns < m_columns) {
            beginRemoveColumns({}, columns, m_columns - 1);
            m_columns = columns;
            // No row is dropped as a whole; only the cells of the columns cut off are.
            forget_written([](int) { return false; }, columns);
            m_blockColumns = qMin(m_blockColumns, columns);
            endRemoveColumns();
        } else if (columns > m_columns) {
            beginInsertColumns({}, m_columns, columns - 1);
            m_columns = columns;
            endInsertColumns();
        }
    }

    // The range is clamped to the columns that exist; with no rows or an empty range (column1 is
    // -1 in a grid of no columns) nothing is signalled.
    void cells_changed(int column0, int column1)
    {
        column0 = qMax(0, column0);
        column1 = qMin(column1, m_columns - 1);
        if (m_rows > 0 && column0 <= column1)
            emit dataChanged(index(0, column0), index(m_rows - 1, column1));
    }

private:
    // Row in the high 32 bits, column in the low; callers check that both are non-negative first.
    // Row 2, column 5 gives 0x0000000200000005.
    static quint64 cell_key(int row, int column) { return quint64(quint32(row)) << 32 | quint32(column); }

    // Drops the written cells of the rows `rowGone` accepts and of the
    // columns from `firstColumnGone` on.
    template <typename RowGone>
    void forget_written(RowGone rowGone, int firstColumnGone = std::numeric_limits<int>::max())
    {
        // Each key is split the same way cell_key builds it.
        m_written.removeIf([&](const QHash<quint64, QString>::iterator &cell) {
            return rowGone(int(cell.key() >> 32)) || int(cell.key() & 0xffffffffu) >= firstColumnGone;
        });
    }

    Grid *m_grid;
    int m_rows = 0;
    int m_columns = 0;
    QHash<quint64, QString> m_written;
    std::shared_ptr<const GridRows> m_block;
    int m_blockFirst = 0;
    int m_blockEnd = 0;
    int m_blockColumns = 0;
};

// Row 0 of the grid, drawn as the grid draws its other rows, with their grid
// lines, in the header place above the rows: the rows scroll below it.
class Grid::HeaderRow : public QHeaderView {
public:
    // Fixed, unclickable sections on the base background make the header look like a row of cells.
    explicit HeaderRow(Grid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
    {
        setSectionResizeMode(QHeaderView::Fixed);
        setSectionsClickable(false);
        setHighlightSections(false);
        setFocusPolicy(Qt::NoFocus);
        viewport()->setBackgroundRole(QPalette::Base);
    }
    // A header cell's place in the header: its section less the grid lines.
    QRect cell_rect(int column) const
    {
        // With grid lines shown, the rightmost and bottom pixel of each section are left for the
        // lines drawn in paintSection.
        const int line = m_grid->showGrid() ? 1 : 0;
        return QRect(sectionViewportPosition(column), 0, sectionSize(column) - line, height() - line);
    }
protected:
    void paintSection(QPainter *painter, const QRect &rect, int column) const override
    {
        // A grid of no rows has no row 0 to show.
        if (m_grid->row_count() == 0)
            return;
        painter->save();
        // The cell is drawn by the grid's own delegate with the option of cell_option, which
        // places it in the header.
        m_grid->itemDelegate()->paint(painter, m_grid->cell_option(0, column), model()->index(0, column));
        if (m_grid->showGrid()) {
            QStyleOptionViewItem option = m_grid->cell_option(0, column);
            const auto colour = QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, m_grid));
            painter->setPen(QPen(QColor::fromRgba(colour), 1, m_grid->gridStyle()));
            // These lines fall on the pixels that cell_rect leaves out.
            painter->drawLine(rect.topRight(), rect.bottomRight());
            painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        }
        painter->restore();
    }
private:
    Grid *m_grid;
};

// The header must be in place before update_row_height, which sets its height.
Grid::Grid(QWidget *parent) : ScrollsByRows(parent), m_cells(new Cells(this))
{
    setModel(m_cells);
    setItemDelegate(new FittedItemDelegate(this));
    setHorizontalHeader(new HeaderRow(this));
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the row height go below the style's minimum section size for small fonts.
    verticalHeader()->setMinimumSectionSize(1);
    update_row_height();
}

void Grid::set_row_count(int rows)
{
    // Negative counts become 0; rows added back would show row 0 again, so it is hidden anew.
    m_cells->set_size(qMax(0, rows), m_cells->columnCount());
    hide_header_from_the_rows();
}

void Grid::set_column_count(int columns) { m_cells->set_size(m_cells->rowCount(), qMax(0, columns)); }

int Grid::row_count() const { return m_cells->rowCount(); }

int Grid::column_count() const { return m_cells->columnCount(); }

void Grid::set_cell(int row, int column, const QString &text) { m_cells->set_text(row, column, text); }

void Grid::set_rows(int firstRow, std::shared_ptr<const GridRows> rows)
{
    m_cells->set_block(firstRow, std::move(rows));
    // Per set_rows' contract, the grid filled anew shows its first row again.
    show_group_first_row(0);
}

QString Grid::cell(int row, int column) const { return m_cells->text(row, column); }

void Grid::set_column_width(int column, int pixels) { setColumnWidth(column, pixels); }

// The rows are ignored: a format applies to whole columns, in existing rows and those added later.
void Grid::set_block_font_points(int, int column0, int, int column1, int points)
{
    // A size of 0 or less leaves the size.
    if (points <= 0)
        return;
    change_column_formats(column0, column1, [points](ColumnFormat &f) { f.points = points; });
    update_row_height();
}

void Grid::set_block_font_name(int, int column0, int, int column1, const QString &family)
{
    change_column_formats(column0, column1, [&family](ColumnFormat &f) { f.family = family; });
    update_row_height();
}

void Grid::set_block_alignment(int, int column0, int, int column1, int code)
{
    // Alignment does not change the row height, so none is recomputed.
    change_column_formats(column0, column1, [code](ColumnFormat &f) { f.alignmentCode = code; });
}

QFont Grid::cell_font(int, int column) const
{
    // A column never formatted keeps the grid's font and alignment.
    const ColumnFormat format = column_format(column);
    QFont font = this->font();
    if (!format.family.isEmpty())
        font.setFamilies({format.family});
    if (format.points > 0)
        font.setPixelSize(pixels_for_points(format.points));
    return font;
}

Qt::Alignment Grid::cell_alignment(int, int column) const
{
    return grid_alignment(column_format(column).alignmentCode);
}

Grid::ColumnFormat Grid::column_format(int column) const
{
    return column >= 0 && column < m_columnFormats.size() ? m_columnFormats.at(column) : ColumnFormat();
}

// Changes the formats of the columns and, when one of them is now different,
// has the cells of those columns drawn again. The pages set the same formats
// at every switch, which then costs nothing however many rows there are.
void Grid::change_column_formats(int column0, int column1,
                                 const std::function<void(ColumnFormat &)> &change)
{
    bool changed = false;
    // The list grows to reach column1, the new columns getting default formats. With column1 below
    // column0 nothing changes.
    for (int c = qMax(0, column0); c <= column1; ++c) {
        if (c >= m_columnFormats.size())
            m_columnFormats.resize(c + 1);
        const ColumnFormat before = m_columnFormats.at(c);
        change(m_columnFormats[c]);
        changed = changed || !(m_columnFormats.at(c) == before);
    }
    if (changed)
        m_cells->cells_changed(column0, column1);
}

// Rows grow with the largest font of the grid, so no text is cut; the header
// row is as tall as the others.
void Grid::update_row_height()
{
    // cell_font ignores the row, so -1 serves for every row.
    int height = QFontMetrics(font()).height();
    for (int c = 0; c < m_columnFormats.size(); ++c)
        height = qMax(height, QFontMetrics(cell_font(-1, c)).height());
    // Setting the size visits every row, even when it stays the same.
    if (verticalHeader()->defaultSectionSize() != height + 8)
        verticalHeader()->setDefaultSectionSize(height + 8);
    if (horizontalHeader()->height() != height + 8)
        horizontalHeader()->setFixedHeight(height + 8);
}

// Row 0 shows in the header alone; rows removed and added again by a new
// count would otherwise bring it back among the rows.
void Grid::hide_header_from_the_rows()
{
    // A row already hidden is left, so the call costs nothing when nothing changed.
    if (row_count() > 0 && !isRowHidden(0))
        setRowHidden(0, true);
}

QStyleOptionViewItem Grid::cell_option(int row, int column) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex cell = m_cells->index(row, column);
    // Row 0 is hidden among the rows, so its place and widget come from the header; the delegate
    // then measures the width against the header's viewport.
    if (row == 0) {
        const auto *header = static_cast<const HeaderRow *>(horizontalHeader());
        option.rect = header->cell_rect(column);
        option.widget = header;
    } else {
        option.rect = visualRect(cell);
    }
    option.index = cell;
    return option;
}

FittedText Grid::drawn_cell(int row, int column) const
{
    QStyleOptionViewItem option = cell_option(row, column);
    // Relies on the FittedItemDelegate installed by the constructor.
    return static_cast<const FittedItemDelegate *>(itemDelegate())->fitted_item(&option, option.index);
}

void Grid::scroll_together(const QList<Grid *> &grids)
{
    // The grids are passed on as a list of the base class.
    ScrollsByRows::scroll_together({grids.cbegin(), grids.cend()}, GroupEnd::SameFirstRow);
}

int Grid::scrolled_row_height() const { return verticalHeader()->defaultSectionSize(); }

// Row 0 sits in the header and does not scroll; an empty grid has 0 rows to scroll.
int Grid::scrolled_row_count() const { return qMax(0, row_count() - 1); }

} // namespace rt
