#pragma once
// The rows of a list box and the cells of a grid, fitted to their width as a
// fitted label fits its text.
#include "runtime/controls.h"

#include <QStyledItemDelegate>

namespace rt {

// Draws each item's text fitted to the width the item shows (fit_to_width),
// where Qt would cut it short at once. An item that fits is drawn exactly as
// Qt draws it.
class FittedItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The font, text and scale that item `index` is drawn in, with `option`
    // set up for it as for drawing.
    FittedText fitted_item(QStyleOptionViewItem *option, const QModelIndex &index) const;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace rt
