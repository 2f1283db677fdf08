#pragma once
// The list box: rows fitted to their width, and lists that scroll as one.
#include <QListWidget>
#include <memory>

namespace rt {

struct FittedText; // defined in runtime/controls.h

// List box: 0-based items, selection -1 for none.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);
    ~ListBox() override;
    int add_item(const QString &text);   // at the end; gives its index
    void delete_item(int index);
    QString item_text(int index) const;
    int item_count() const;
    void clear_items();
    int selection() const;
    void set_selection(int index);       // -1 selects nothing
    QStringList items() const;
    // The font and text that row `index` is drawn in: fitted to the row's
    // visible width (fit_to_width), for every list box.
    FittedText drawn_row(int index) const;
    // Lists whose rows belong together (names beside their scores, and the
    // same lists on another screen) scroll as one: whatever scrolls one of
    // them brings the others to the same first row, as near as each one's
    // range allows. Each scrolls as far as the longest of them (of those
    // shown) needs, so row i of one list stays level with row i of a list
    // beside it past the end of the shorter. They scroll by whole rows and
    // show whole rows only.
    static void scroll_together(const QList<ListBox *> &lists);
protected:
    void updateGeometries() override;
private:
    struct ScrollGroup;
    int row_height() const;
    int first_row_maximum() const;
    void fit_viewport_to_whole_rows();
    void scroll_group_to(int value);
    void show_group_first_row(int row);
    void follow_group();
    void show_bar_for_range(int maximum);
    std::shared_ptr<ScrollGroup> m_group;
};

} // namespace rt
