#pragma once
// The list box: rows fitted to their width, and lists that scroll as one.
#include "runtime/row_scrolling.h"

#include <QListWidget>

namespace rt {

struct FittedText; // defined in runtime/controls.h

// List box: 0-based items, selection -1 for none.
class ListBox : public ScrollsByRows<QListWidget> {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);
    int add_item(const QString &text);   // at the end; gives its index
    void delete_item(int index);
    QString item_text(int index) const;
    int item_count() const;
    void clear_items();
    int selection() const;
    void set_selection(int index);       // -1 selects nothing
    QStringList items() const;
    // The font, text and scale that row `index` is drawn in: fitted to the
    // row's visible width (fit_to_width), for every list box.
    FittedText drawn_row(int index) const;
    // Lists whose rows belong together (names beside their scores, and the
    // same lists on another screen) scroll as one (ScrollsByRows), each as
    // far as its own rows need.
    static void scroll_together(const QList<ListBox *> &lists);
protected:
    int scrolled_row_height() const override;
    int scrolled_row_count() const override;
};

} // namespace rt
