#include "runtime/row_scrolling.h"

#include <QScopedValueRollback>
#include <QScrollBar>

namespace rt {

// The views that scroll as one, and the first row they show.
template <typename View>
struct ScrollsByRows<View>::Group {
    QList<ScrollsByRows *> views;
    GroupEnd end = GroupEnd::EachAtItsOwnEnd;
    int firstRow = 0;
    // Set while the views are moved to the group's first row or given their
    // ranges: what their scroll bars do then moves no other view.
    bool following = false;
};

// The views scrolled with this one no longer move it.
template <typename View>
ScrollsByRows<View>::~ScrollsByRows()
{
    if (m_group)
        m_group->views.removeOne(this);
}

template <typename View>
void ScrollsByRows<View>::scroll_together(const QList<ScrollsByRows *> &views, GroupEnd end)
{
    const auto group = std::make_shared<Group>();
    group->views = views;
    group->end = end;
    // Each view knows the group before any of them is laid out anew.
    for (ScrollsByRows *view : views)
        view->m_group = group;
    for (ScrollsByRows *view : views) {
        // By pixels: scrolling by rows stops at a view's own last row.
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // Below a viewport of whole rows shows the view's own background.
        view->setBackgroundRole(QPalette::Base);
        view->setAutoFillBackground(true);
        QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, view, [view](int value) {
            if (!view->m_group->following)
                view->scroll_group_to(value);
        });
    }
}

// The rows that stand whole in the view, below any header it keeps in view.
template <typename View>
int ScrollsByRows<View>::rows_shown() const
{
    const int row = scrolled_row_height();
    const int inside = this->height() - 2 * this->frameWidth() - this->viewportMargins().top();
    return row > 0 ? inside / row : 0;
}

template <typename View>
int ScrollsByRows<View>::own_first_row_maximum(int longest) const
{
    return scrolled_row_height() > 0 ? qMax(0, longest - rows_shown()) : 0;
}

// How far the view scrolls, in rows. A hidden view (the judges' names
// switched off) has no rows to keep level with.
template <typename View>
int ScrollsByRows<View>::first_row_maximum() const
{
    const auto counts = [this](const ScrollsByRows *view) { return view == this || !view->isHidden(); };
    int longest = 0;
    for (const ScrollsByRows *view : m_group->views)
        if (counts(view))
            longest = qMax(longest, view->scrolled_row_count());
    if (m_group->end == GroupEnd::EachAtItsOwnEnd)
        return own_first_row_maximum(longest);
    int maximum = 0;
    for (const ScrollsByRows *view : m_group->views)
        if (counts(view))
            maximum = qMax(maximum, view->own_first_row_maximum(longest));
    return maximum;
}

// The views only ever stop at the top of a row, so no row is cut in half at
// the top edge. A value within a row goes on to the next row in the way the
// view moves: down, a row scrolled into sight from below then stands whole
// at the bottom; up, the row above comes whole into sight at the top (a
// wheel moves by a few pixels); and a dragged bar moves by whole rows.
template <typename View>
void ScrollsByRows<View>::scroll_group_to(int value)
{
    const int row = scrolled_row_height();
    QScrollBar *bar = this->verticalScrollBar();
    if (row > 0 && value % row != 0) {
        const int before = qMin(m_group->firstRow * row, bar->maximum());
        const int wholeRows = (value / row + (value > before ? 1 : 0)) * row;
        if (wholeRows <= bar->maximum()) {
            bar->setValue(wholeRows); // comes back here with the whole-row value
            return;
        }
    }
    show_group_first_row(row > 0 ? value / row : 0);
}

template <typename View>
void ScrollsByRows<View>::show_group_first_row(int row)
{
    if (!m_group)
        return;
    const QScopedValueRollback following(m_group->following, true);
    m_group->firstRow = row;
    for (ScrollsByRows *view : m_group->views)
        view->follow_group();
}

// The view takes its range and shows the group's first row, or its own last
// first row when its range ends before that.
template <typename View>
void ScrollsByRows<View>::follow_group()
{
    const int row = scrolled_row_height();
    const int maximum = first_row_maximum() * row;
    QScrollBar *bar = this->verticalScrollBar();
    bar->setMaximum(maximum);
    bar->setValue(qMin(m_group->firstRow * row, maximum));
    show_bar_for_range(maximum);
}

// The viewport holds whole rows only: what is left below the last whole
// row is the view's own background, so no row shows cut at the bottom either.
template <typename View>
void ScrollsByRows<View>::fit_viewport_to_whole_rows()
{
    const int row = scrolled_row_height();
    const QMargins margins = this->viewportMargins();
    const int inside = this->height() - 2 * this->frameWidth() - margins.top();
    const int spare = row > 0 && inside > row ? inside % row : 0;
    if (margins.bottom() != spare)
        this->setViewportMargins(margins.left(), margins.top(), margins.right(), spare);
}

template <typename View>
void ScrollsByRows<View>::updateGeometries()
{
    if (!m_group) {
        View::updateGeometries();
        return;
    }
    // Qt first gives the view the range of its own rows, which may cut its
    // value short for a moment: that must not move the other views. A table
    // sets its viewport's margins anew there, so the spare room below the
    // whole rows is set again after it.
    fit_viewport_to_whole_rows();
    {
        const QScopedValueRollback following(m_group->following, true);
        View::updateGeometries();
    }
    fit_viewport_to_whole_rows();
    // Rows came or went: every view of the group takes its range anew, and
    // the first row stays within the longest range of those shown.
    int lastFirstRow = 0;
    for (const ScrollsByRows *view : m_group->views)
        if (!view->isHidden())
            lastFirstRow = qMax(lastFirstRow, view->first_row_maximum());
    show_group_first_row(qMin(m_group->firstRow, lastFirstRow));
}

// "As needed" would hide the bar for the view's own rows and show it again
// for the shared range, each time laying the view out anew, without end. The
// view with a bar shows it exactly when the shared range needs it; the range
// does not depend on the bar, so the choice is stable.
template <typename View>
void ScrollsByRows<View>::show_bar_for_range(int maximum)
{
    if (this->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return;
    const Qt::ScrollBarPolicy policy = maximum > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    if (this->verticalScrollBarPolicy() != policy)
        this->setVerticalScrollBarPolicy(policy);
}

template class ScrollsByRows<QListWidget>;
template class ScrollsByRows<QTableView>;

} // namespace rt
