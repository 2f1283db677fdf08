#include "runtime/fitted_items.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QtMath>

namespace rt {

namespace {

const QStyle *style_of(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// The style draws the text within the item's text area less a margin on
// either side. An item is as wide as its text in the view's own size, which
// may reach past the view's right edge: only the part within the view is seen.
int text_width(const QStyleOptionViewItem &option)
{
    const QWidget *view = option.widget;
    const QStyle *style = style_of(option);
    QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
    if (const auto *scrolled = qobject_cast<const QAbstractScrollArea *>(view))
        area.setRight(qMin(area.right(), scrolled->viewport()->rect().right()));
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return area.width() - 2 * margin;
}

} // namespace

FittedText FittedItemDelegate::fitted_item(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const FittedText drawn = fit_to_width(option->text, option->font, text_width(*option));
    if (drawn.text == option->text && drawn.font == option->font)
        return drawn; // an item that fits is drawn exactly as before
    option->font = drawn.font;
    option->fontMetrics = QFontMetrics(drawn.font);
    option->text = drawn.text;
    return drawn;
}

void FittedItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    fitted_item(option, index);
}

// A text drawn between whole pixel sizes is drawn in the whole size with the
// painter scaled down about the item's corner, the item's place grown by the
// inverse scale, so that it maps back onto itself: the style then lays out
// the text in the whole size within room that it fits.
void FittedItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    QStyleOptionViewItem fitted = option;
    const FittedText drawn = fitted_item(&fitted, index);
    if (drawn.scale == 1) {
        style_of(option)->drawControl(QStyle::CE_ItemViewItem, &fitted, painter, option.widget);
        return;
    }
    painter->save();
    painter->setClipRect(option.rect, Qt::IntersectClip);
    painter->translate(option.rect.topLeft());
    painter->scale(drawn.scale, drawn.scale);
    fitted.rect = QRect(0, 0, qCeil(option.rect.width() / drawn.scale), qCeil(option.rect.height() / drawn.scale));
    style_of(option)->drawControl(QStyle::CE_ItemViewItem, &fitted, painter, option.widget);
    painter->restore();
}

} // namespace rt
