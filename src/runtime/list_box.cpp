#include "runtime/list_box.h"

#include "runtime/fitted_items.h"

namespace rt {

namespace {

// Rows as tall as the characters (1.25 em) rather than the CJK fonts'
// generous line spacing, so both halves hold the same number of scores.
// 0 for a font not sized in pixels: Qt sizes those rows.
int row_height_for(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() * 5 / 4 : 0;
}

} // namespace

ListBox::ListBox(QWidget *parent) : ScrollsByRows(parent)
{
    setItemDelegate(new FittedItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The lists are narrow columns of short texts; a horizontal bar would
    // only eat a row.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int ListBox::add_item(const QString &text)
{
    auto *entry = new QListWidgetItem(text);
    if (const int height = row_height_for(font()); height > 0)
        entry->setSizeHint(QSize(fontMetrics().horizontalAdvance(text) + 8, height));
    addItem(entry);
    return count() - 1;
}

void ListBox::delete_item(int index)
{
    if (index >= 0 && index < count())
        delete takeItem(index);
}

QString ListBox::item_text(int index) const
{
    const QListWidgetItem *entry = item(index);
    return entry ? entry->text() : QString();
}

int ListBox::item_count() const { return count(); }

void ListBox::clear_items()
{
    clear();
    // A list filled anew starts at its top, and so do the lists scrolled with it.
    show_group_first_row(0);
}

int ListBox::selection() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBox::set_selection(int index)
{
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

QStringList ListBox::items() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts.append(item(i)->text());
    return texts;
}

FittedText ListBox::drawn_row(int index) const
{
    const QModelIndex row = model()->index(index, 0);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(row);
    return static_cast<const FittedItemDelegate *>(itemDelegate())->fitted_item(&option, row);
}

void ListBox::scroll_together(const QList<ListBox *> &lists)
{
    ScrollsByRows::scroll_together({lists.cbegin(), lists.cend()}, GroupEnd::EachAtItsOwnEnd);
}

// The rows of a list share one height (one font, one line each); a list
// without rows goes by the height its font gives a row.
int ListBox::scrolled_row_height() const
{
    const int height = count() > 0 ? sizeHintForRow(0) : row_height_for(font());
    return height > 0 ? height + spacing() : 0;
}

int ListBox::scrolled_row_count() const { return count(); }

} // namespace rt
