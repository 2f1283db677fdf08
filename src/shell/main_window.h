#pragma once
// The main window: 2048x768, operator console on the left half, projector
// image on the right. Every control is a member named as in the layout and
// bears the same Qt objectName; the layout itself is data (main_window_layout.cpp).
#include "runtime/controls.h"
#include "shell/contest_state.h"

#include <QWidget>

#include <initializer_list>

// Controls that exist once (operator half, setup panels, timers, buffers).
#define CONTEST_SINGLE_CONTROLS(X)                                                   \
    X(rt::ShapeBox, 外形框2)                                                         \
    X(rt::PictureBox, 右屏2图片框封面)                                               \
    X(rt::Label, 右屏2透明标签比赛名称2)                                             \
    X(rt::Label, 右屏2透明标签主办单位)                                              \
    X(rt::EditBox, 编辑框12)                                                         \
    X(rt::EditBox, 编辑框1)                                                          \
    X(rt::PictureBox, 图片框3)                                                       \
    X(rt::Label, 透明标签3)                                                          \
    X(rt::Button, 按钮10)                                                            \
    X(rt::Button, 按钮12)                                                            \
    X(rt::GroupBox, 分组框1)                                                         \
    X(rt::Label, 透明标签1)                                                          \
    X(rt::Button, 按钮开始暂停)                                                      \
    X(rt::Button, 按钮归零)                                                          \
    X(rt::GroupBox, 分组框2)                                                         \
    X(rt::EditBox, 编辑框单个分数)                                                   \
    X(rt::Button, 数字按钮退格)                                                      \
    X(rt::Button, 数字按钮清零)                                                      \
    X(rt::Button, 数字按钮0)                                                         \
    X(rt::Button, 数字按钮1)                                                         \
    X(rt::Button, 数字按钮2)                                                         \
    X(rt::Button, 数字按钮3)                                                         \
    X(rt::Button, 数字按钮4)                                                         \
    X(rt::Button, 数字按钮5)                                                         \
    X(rt::Button, 数字按钮6)                                                         \
    X(rt::Button, 数字按钮7)                                                         \
    X(rt::Button, 数字按钮8)                                                         \
    X(rt::Button, 数字按钮9)                                                         \
    X(rt::Button, 数字按钮小数点)                                                    \
    X(rt::Button, 数字按钮确定)                                                      \
    X(rt::Button, 数字按钮删除)                                                      \
    X(rt::Button, 按钮打分计算)                                                      \
    X(rt::GroupBox, 分组框3)                                                         \
    X(rt::Button, 功能按钮1)                                                         \
    X(rt::Button, 功能按钮2)                                                         \
    X(rt::Button, 功能按钮3)                                                         \
    X(rt::Button, 功能按钮9)                                                         \
    X(rt::Button, 功能按钮4)                                                         \
    X(rt::Button, 功能按钮5)                                                         \
    X(rt::Button, 功能按钮8)                                                         \
    X(rt::Button, 功能按钮6)                                                         \
    X(rt::Button, 功能按钮7)                                                         \
    X(rt::Button, 功能按钮10)                                                        \
    X(rt::GroupBox, 分组框4)                                                         \
    X(rt::Button, 功能按钮20)                                                        \
    X(rt::Button, 功能按钮19)                                                        \
    X(rt::Button, 功能按钮11)                                                        \
    X(rt::Button, 功能按钮16)                                                        \
    X(rt::Timer, 时钟1)                                                              \
    X(rt::Timer, 时钟2)                                                              \
    /* contest settings panel */                                                     \
    X(rt::PictureBox, 图片框比赛设置)                                                \
    X(rt::Label, 透明标签5)                                                          \
    X(rt::Label, 标签1)                                                              \
    X(rt::EditBox, 编辑框4)                                                          \
    X(rt::Label, 标签22)                                                             \
    X(rt::EditBox, 编辑框11)                                                         \
    X(rt::CheckBox, 选择框3)                                                         \
    X(rt::Label, 标签2)                                                              \
    X(rt::EditBox, 编辑框2)                                                          \
    X(rt::Label, 标签23)                                                             \
    X(rt::EditBox, 编辑框13)                                                         \
    X(rt::CheckBox, 选择框2)                                                         \
    X(rt::ShapeBox, 外形框1)                                                         \
    X(rt::CheckBox, 选择框4)                                                         \
    X(rt::CheckBox, 选择框1)                                                         \
    X(rt::CheckBox, 选择框6)                                                         \
    X(rt::ShapeBox, 外形框5)                                                         \
    X(rt::Label, 标签21)                                                             \
    X(rt::RadioButton, 单选框1)                                                      \
    X(rt::RadioButton, 单选框2)                                                      \
    X(rt::RadioButton, 单选框3)                                                      \
    X(rt::ShapeBox, 外形框6)                                                         \
    X(rt::Label, 标签5)                                                              \
    X(rt::EditBox, 编辑框5)                                                          \
    X(rt::Button, 按钮3)                                                             \
    X(rt::Button, 按钮2)                                                             \
    /* judge list panel */                                                           \
    X(rt::PictureBox, 图片框评委设置)                                                \
    X(rt::Label, 透明标签6)                                                          \
    X(rt::Label, 标签16)                                                             \
    X(rt::Label, 标签15)                                                             \
    X(rt::Label, 标签13)                                                             \
    X(rt::Label, 标签14)                                                             \
    X(rt::MemoBox, 编辑框7)                                                          \
    X(rt::Label, 标签11)                                                             \
    X(rt::Button, 按钮7)                                                             \
    X(rt::Button, 按钮1)                                                             \
    /* contestant list panel */                                                      \
    X(rt::PictureBox, 图片框选手设置)                                                \
    X(rt::Label, 透明标签4)                                                          \
    X(rt::Label, 标签12)                                                             \
    X(rt::Label, 标签7)                                                              \
    X(rt::Label, 标签8)                                                              \
    X(rt::Label, 标签9)                                                              \
    X(rt::MemoBox, 编辑框6)                                                          \
    X(rt::Label, 标签10)                                                             \
    X(rt::EditBox, 编辑框10)                                                         \
    X(rt::Label, 标签20)                                                             \
    X(rt::Button, 按钮6)                                                             \
    X(rt::Button, 按钮5)                                                             \
    /* rules panel */                                                                \
    X(rt::PictureBox, 图片框规则设置)                                                \
    X(rt::Label, 透明标签7)                                                          \
    X(rt::MemoBox, 编辑框8)                                                          \
    X(rt::Label, 标签19)                                                             \
    X(rt::EditBox, 编辑框9)                                                          \
    X(rt::Button, 按钮9)                                                             \
    X(rt::Button, 按钮8)                                                             \
    /* start-up hint panel */                                                        \
    X(rt::PictureBox, 图片框启动提示)                                                \
    X(rt::ShapeBox, 外形框4)                                                         \
    X(rt::Label, 透明标签8)                                                          \
    X(rt::Label, 标签18)                                                             \
    X(rt::CheckBox, 选择框5)                                                         \
    X(rt::Button, 按钮11)

// Stage page elements: each exists on the operator page and, prefixed
// "右屏", on the projector page.
#define CONTEST_MIRRORED_CONTROLS(X)                                                 \
    X(rt::PictureBox, 图片框封面)                                                    \
    X(rt::Label, 透明标签比赛名称2)                                                  \
    X(rt::Label, 透明标签主办单位)                                                   \
    X(rt::PictureBox, 图片框选手一览)                                                \
    X(rt::Label, 透明标签选手序号3)                                                  \
    X(rt::PictureBox, 图片框选手照片3)                                               \
    X(rt::Label, 透明标签选手单位3)                                                  \
    X(rt::Label, 透明标签选手姓名3)                                                  \
    X(rt::PictureBox, 图片框评委一览)                                                \
    X(rt::Label, 透明标签评委序号1)                                                  \
    X(rt::PictureBox, 图片框评委照片1)                                               \
    X(rt::Label, 透明标签评委单位1)                                                  \
    X(rt::Label, 透明标签评委姓名1)                                                  \
    X(rt::PictureBox, 图片框排名)                                                    \
    X(rt::Grid, 高级表格1)                                                           \
    X(rt::PictureBox, 图片框选手)                                                    \
    X(rt::Label, 透明标签比赛名称)                                                   \
    X(rt::PictureBox, 图片框选手照片)                                                \
    X(rt::Label, 透明标签选手序号)                                                   \
    X(rt::Label, 透明标签选手姓名)                                                   \
    X(rt::Label, 透明标签选手标题)                                                   \
    X(rt::Label, 透明标签选手单位)                                                   \
    X(rt::PictureBox, 图片框计时)                                                    \
    X(rt::Label, 透明标签时间)                                                       \
    X(rt::PictureBox, 图片框打分)                                                    \
    X(rt::Label, 透明标签比赛名称1)                                                  \
    X(rt::Label, 透明标签选手姓名1)                                                  \
    X(rt::PictureBox, 图片框选手照片1)                                               \
    X(rt::ListBox, 列表框评委)                                                       \
    X(rt::ListBox, 列表框)                                                           \
    X(rt::Label, 透明标签最高分)                                                     \
    X(rt::Label, 透明标签最低分)                                                     \
    X(rt::Label, 透明标签最终分)                                                     \
    X(rt::PictureBox, 图片框比赛规则)                                                \
    X(rt::Label, 透明标签比赛规则)

// The seven stage pages.
enum class StagePage { Cover, ContestantOverview, JudgeOverview, Ranking, Contestant, Scoring, Rules };
inline constexpr StagePage stage_pages[] = {StagePage::Cover,      StagePage::ContestantOverview,
                                            StagePage::JudgeOverview, StagePage::Ranking,
                                            StagePage::Contestant, StagePage::Scoring,
                                            StagePage::Rules};

class MainWindow : public QWidget {
public:
    // Builds every control in its start state. The events are bound and the
    // created event (init_main_window) is run by run_program, not here, so
    // tests can prepare files before it.
    explicit MainWindow(ContestState &state);
    ~MainWindow() override;

    ContestState &state;

#define CONTEST_DECLARE_SINGLE(Type, name) Type *name = nullptr;
#define CONTEST_DECLARE_MIRRORED(Type, name) Type *name = nullptr; Type *右屏##name = nullptr;
    CONTEST_SINGLE_CONTROLS(CONTEST_DECLARE_SINGLE)
    CONTEST_MIRRORED_CONTROLS(CONTEST_DECLARE_MIRRORED)
#undef CONTEST_DECLARE_SINGLE
#undef CONTEST_DECLARE_MIRRORED

    // The operator and projector panels of a page.
    rt::PictureBox *operator_panel(StagePage page) const;
    rt::PictureBox *projector_panel(StagePage page) const;

protected:
    // A close request from the window manager ends the program like "退出".
    void closeEvent(QCloseEvent *event) override;

private:
    void build_controls();  // main_window_layout.cpp
    void bind_controls();   // members from objectNames
    void catch_falling_focus(QWidget *previous);

    QMetaObject::Connection m_focusWatch;
};

// Shows the chosen page's operator and projector panels and hides the twelve
// panels of the six other pages. Touches nothing else.
void show_stage_page(MainWindow &w, StagePage page);
// The first half of the switch, for pages that fill themselves in between.
void hide_other_pages(MainWindow &w, StagePage page);

// What every page writes to both halves: the operator copy first, then its twin.
void set_mirrored_text(rt::Label *operatorCopy, rt::Label *projectorCopy, const QString &text);
// A photo or picture file under the base folder on every box given. The file
// is read again whenever it changed since these boxes last read it.
void show_picture_file(std::initializer_list<rt::PictureBox *> boxes, const QString &relativePath);
// The same for a page's operator copy and its twin.
void show_mirrored_picture(rt::PictureBox *operatorCopy, rt::PictureBox *projectorCopy,
                           const QString &relativePath);
// "下一个" disabled when the index is at or past the count, then "上一个"
// disabled when the index is at or below 1.
void set_step_buttons(MainWindow &w, qint32 index, qint32 count);
