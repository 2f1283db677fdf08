#pragma once
// Views whose rows belong together (names beside their scores, a table and
// its twin on the other screen) and scroll as one, by whole rows.
#include <QList>
#include <QListWidget>
#include <QTableView>
#include <memory>

namespace rt {

// Where the views of a group stop scrolling. Each scrolls as far as the
// longest of them (of those shown) needs, so row i of one view stays level
// with row i of a view beside it past the end of the shorter.
enum class GroupEnd {
    // Each stops where the last of those rows stands whole at its own bottom.
    EachAtItsOwnEnd,
    // All go on to where the view that shows the fewest rows stops, so they
    // always show the same first row.
    SameFirstRow,
};

// A view of rows of one height that may scroll in a group: whatever scrolls
// one view of the group (wheel, bar, keys, a selected row) brings the others
// to the same first row, as far as each one's range allows. They scroll by
// whole rows and show whole rows only.
template <typename View>
class ScrollsByRows : public View {
public:
    using View::View;
    ~ScrollsByRows() override;
protected:
    static void scroll_together(const QList<ScrollsByRows *> &views, GroupEnd end);
    // The height of each row that scrolls, spacing included (0: not known
    // yet), and the number of those rows.
    virtual int scrolled_row_height() const = 0;
    virtual int scrolled_row_count() const = 0;
    bool scrolls_in_group() const { return bool(m_group); }
    // Every view of the group shows row `row` (0-based) first.
    void show_group_first_row(int row);
    void updateGeometries() override;
private:
    struct Group;
    int rows_shown() const;
    int own_first_row_maximum(int longest) const;
    int first_row_maximum() const;
    void fit_viewport_to_whole_rows();
    void scroll_group_to(int value);
    void follow_group();
    void show_bar_for_range(int maximum);
    std::shared_ptr<Group> m_group;
};

extern template class ScrollsByRows<QListWidget>;
extern template class ScrollsByRows<QTableView>;

} // namespace rt
