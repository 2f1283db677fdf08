// The score keypad: its keys type into the score box, which keeps the focus
// (the keys never take it), and "确定" and "删除" keep both score lists alike.
#include "scoring/keypad.h"

#include "runtime/text.h"
#include "scoring/score_file.h"
#include "shell/main_window.h"

using namespace Qt::StringLiterals;

namespace {

// The compute button follows the number of listed scores.
void update_compute_key(MainWindow &w)
{
    w.按钮打分计算->setEnabled(w.分数列表->item_count() >= 3);
}

// After a deletion at `index`: the item that followed, else the new last, else none.
void select_after_delete(rt::ListBox *list, int index)
{
    list->set_selection(index < list->item_count() ? index : list->item_count() - 1);
}

} // namespace

void press_keypad_key(MainWindow &w, int virtualKey)
{
    w.编辑框单个分数->setFocus();
    rt::simulate_key_press(&w, virtualKey);
}

void press_decimal_point(MainWindow &w)
{
    w.编辑框单个分数->setFocus();
    if (!w.编辑框单个分数->text().contains(u'.'))
        w.编辑框单个分数->append_text(u"."_s);
    w.编辑框单个分数->setFocus();
    w.编辑框单个分数->set_caret_to_end();
}

void clear_score_entry(MainWindow &w)
{
    w.编辑框单个分数->setFocus();
    w.编辑框单个分数->setText(QString());
}

void update_confirm_key(MainWindow &w)
{
    w.数字按钮确定->setEnabled(!w.编辑框单个分数->text().isEmpty());
}

void update_keypad_enabled(MainWindow &w)
{
    rt::Button *const keys[] = {
        w.数字按钮0, w.数字按钮1, w.数字按钮2, w.数字按钮3, w.数字按钮4,
        w.数字按钮5, w.数字按钮6, w.数字按钮7, w.数字按钮8, w.数字按钮9,
        w.数字按钮小数点, w.数字按钮确定, w.数字按钮退格, w.数字按钮清零, w.数字按钮删除,
    };
    for (rt::Button *key : keys)
        key->setEnabled(rt::shown(w.打分页));
}

void confirm_score(MainWindow &w)
{
    const QString typed = w.编辑框单个分数->text();
    // A number beyond the 32-bit range could be neither computed nor stored:
    // it stays in the box, and the lists stay as they are.
    if (!finite_as_real32(typed))
        return;
    // The list holds the text of the value, so 9.5 and 9.50 give the same item.
    const QString score = rt::real64_text(rt::to_real64(typed));
    w.分数列表->set_selection(w.分数列表->add_item(score));
    w.右屏分数列表->set_selection(w.右屏分数列表->add_item(score));
    update_compute_key(w);
    w.编辑框单个分数->setFocus();
    w.编辑框单个分数->setText(QString());
}

void delete_score(MainWindow &w)
{
    const int selected = w.分数列表->selection();
    if (selected != -1) {
        w.分数列表->delete_item(selected);
        w.右屏分数列表->delete_item(selected);
        select_after_delete(w.分数列表, selected);
        select_after_delete(w.右屏分数列表, selected);
    }
    w.编辑框单个分数->setFocus();
    for (rt::Label *label : {w.最高分标签, w.最低分标签, w.最终分标签,
                             w.右屏最高分标签, w.右屏最低分标签, w.右屏最终分标签})
        label->setText(QString());
    update_compute_key(w);
}
