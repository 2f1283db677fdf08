#include "runtime/list_box.h"

#include "runtime/controls.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

namespace rt {

namespace {

// Draws each row's text fitted to the width the row shows, as a fitted label
// draws its text, where Qt would cut it short at once.
class FittedRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Public, so that the list can tell what a row is drawn as.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const FittedText drawn = fit_to_width(option->text, option->font, text_width(*option));
        if (drawn.text == option->text && drawn.font == option->font)
            return; // a row that fits is drawn exactly as before
        option->font = drawn.font;
        option->fontMetrics = QFontMetrics(drawn.font);
        option->text = drawn.text;
    }
private:
    // The style draws the text within the row's text area less a margin on
    // either side. A row is as wide as its text in the list's own size, which
    // may reach past the list's right edge: only the part within the list is
    // seen.
    static int text_width(const QStyleOptionViewItem &option)
    {
        const QWidget *view = option.widget;
        const QStyle *style = view ? view->style() : QApplication::style();
        QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
        if (const auto *list = qobject_cast<const QAbstractScrollArea *>(view))
            area.setRight(qMin(area.right(), list->viewport()->rect().right()));
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        return area.width() - 2 * margin;
    }
};

// Rows as tall as the characters (1.25 em) rather than the CJK fonts'
// generous line spacing, so both halves hold the same number of scores.
// 0 for a font not sized in pixels: Qt sizes those rows.
int row_height_for(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() * 5 / 4 : 0;
}

} // namespace

// The lists that scroll as one, and the first row they show.
struct ListBox::ScrollGroup {
    QList<ListBox *> lists;
    int firstRow = 0;
    // Set while the lists are moved to the group's first row or given their
    // ranges: what their scroll bars do then moves no other list.
    bool following = false;
};

ListBox::ListBox(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new FittedRowDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The lists are narrow columns of short texts; a horizontal bar would
    // only eat a row.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The lists scrolled with this one no longer move it.
ListBox::~ListBox()
{
    if (m_group)
        m_group->lists.removeOne(this);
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
    if (m_group)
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
    static_cast<const FittedRowDelegate *>(itemDelegate())->initStyleOption(&option, row);
    return {option.font, option.text};
}

void ListBox::scroll_together(const QList<ListBox *> &lists)
{
    const auto group = std::make_shared<ScrollGroup>();
    group->lists = lists;
    // Each list knows the group before any of them is laid out anew.
    for (ListBox *list : lists)
        list->m_group = group;
    for (ListBox *list : lists) {
        // By pixels: scrolling by rows stops at a list's own last row.
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // Below a viewport of whole rows shows the list's own background.
        list->setBackgroundRole(QPalette::Base);
        list->setAutoFillBackground(true);
        connect(list->verticalScrollBar(), &QScrollBar::valueChanged, list, [list](int value) {
            if (!list->m_group->following)
                list->scroll_group_to(value);
        });
    }
}

// The rows of a list share one height (one font, one line each); a list
// without rows goes by the height its font gives a row.
int ListBox::row_height() const
{
    const int height = count() > 0 ? sizeHintForRow(0) : row_height_for(font());
    return height > 0 ? height + spacing() : 0;
}

// How far the list scrolls, in rows: until the last row of the longest list
// of the group (of those shown) stands whole at its bottom. A hidden list
// (the names switched off) has no rows to keep level with.
int ListBox::first_row_maximum() const
{
    const int row = row_height();
    if (row <= 0)
        return 0;
    int longest = 0;
    for (const ListBox *list : m_group->lists)
        if (list == this || !list->isHidden())
            longest = qMax(longest, list->count());
    const int shownRows = (height() - 2 * frameWidth()) / row;
    return qMax(0, longest - shownRows);
}

// The lists only ever stop at the top of a row, so no row is cut in half at
// the top edge. A value within a row goes on to the next row in the way the
// list moves: down, a row scrolled into sight from below then stands whole
// at the bottom; up, the row above comes whole into sight at the top (a
// wheel moves by a few pixels); and a dragged bar moves by whole rows.
void ListBox::scroll_group_to(int value)
{
    const int row = row_height();
    if (row > 0 && value % row != 0) {
        const int before = qMin(m_group->firstRow * row, verticalScrollBar()->maximum());
        const int wholeRows = (value / row + (value > before ? 1 : 0)) * row;
        if (wholeRows <= verticalScrollBar()->maximum()) {
            verticalScrollBar()->setValue(wholeRows); // comes back here with the whole-row value
            return;
        }
    }
    show_group_first_row(row > 0 ? value / row : 0);
}

void ListBox::show_group_first_row(int row)
{
    const QScopedValueRollback following(m_group->following, true);
    m_group->firstRow = row;
    for (ListBox *list : m_group->lists)
        list->follow_group();
}

// The list takes its range and shows the group's first row, or its own last
// first row when its range ends before that.
void ListBox::follow_group()
{
    const int row = row_height();
    const int maximum = first_row_maximum() * row;
    verticalScrollBar()->setMaximum(maximum);
    verticalScrollBar()->setValue(qMin(m_group->firstRow * row, maximum));
    show_bar_for_range(maximum);
}

// The viewport holds whole rows only: what is left below the last whole
// row is the list's own background, so no row shows cut at the bottom either.
void ListBox::fit_viewport_to_whole_rows()
{
    const int row = row_height();
    const int inside = height() - 2 * frameWidth();
    const int spare = row > 0 && inside > row ? inside % row : 0;
    if (viewportMargins().bottom() != spare)
        setViewportMargins(0, 0, 0, spare);
}

void ListBox::updateGeometries()
{
    if (!m_group) {
        QListWidget::updateGeometries();
        return;
    }
    fit_viewport_to_whole_rows();
    // Qt first gives the list the range of its own rows, which may cut its
    // value short for a moment: that must not move the other lists.
    {
        const QScopedValueRollback following(m_group->following, true);
        QListWidget::updateGeometries();
    }
    // Rows came or went: every list of the group takes its range anew, and
    // the first row stays within the longest range of those shown.
    int lastFirstRow = 0;
    for (const ListBox *list : m_group->lists)
        if (!list->isHidden())
            lastFirstRow = qMax(lastFirstRow, list->first_row_maximum());
    show_group_first_row(qMin(m_group->firstRow, lastFirstRow));
}

// "As needed" would hide the bar for the list's own rows and show it again
// for the shared range, each time laying the list out anew, without end. The
// list with a bar shows it exactly when the shared range needs it; the range
// does not depend on the bar, so the choice is stable.
void ListBox::show_bar_for_range(int maximum)
{
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return;
    const Qt::ScrollBarPolicy policy = maximum > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    if (verticalScrollBarPolicy() != policy)
        setVerticalScrollBarPolicy(policy);
}

} // namespace rt
