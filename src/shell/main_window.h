#pragma once
// The main window: 2048x768, operator console on the left half, projector
// image on the right. Every control is a member named as in the layout and
// bears the same Qt objectName; the layout itself is data (main_window_layout.cpp).
#include "runtime/controls.h"
#include "shell/contest_state.h"

#include <QWidget>

#include <initializer_list>
#include <vector>

// Controls that exist once (operator half, setup panels, timers, buffers).
#define CONTEST_SINGLE_CONTROLS(X)                                                   \
    X(rt::ShapeBox, 投影半屏)                                                         \
    X(rt::PictureBox, 右屏2投影封面)                                               \
    X(rt::Label, 右屏2投影封面比赛名称)                                             \
    X(rt::Label, 右屏2投影封面主办单位)                                              \
    X(rt::EditBox, 排名文本缓冲)                                                         \
    X(rt::EditBox, 打分行缓冲)                                                          \
    X(rt::PictureBox, 标题横幅)                                                       \
    X(rt::Label, 时钟标签)                                                          \
    X(rt::Button, 帮助按钮)                                                            \
    X(rt::Button, 退出按钮)                                                            \
    X(rt::GroupBox, 计时控制分组)                                                         \
    X(rt::Label, 计时控制时间)                                                          \
    X(rt::Button, 按钮开始暂停)                                                      \
    X(rt::Button, 按钮归零)                                                          \
    X(rt::GroupBox, 评委打分分组)                                                         \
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
    X(rt::GroupBox, 主屏显示分组)                                                         \
    X(rt::Button, 比赛封面按钮)                                                         \
    X(rt::Button, 选手一览按钮)                                                         \
    X(rt::Button, 评委一览按钮)                                                         \
    X(rt::Button, 比赛规则按钮)                                                         \
    X(rt::Button, 名次一览按钮)                                                         \
    X(rt::Button, 选手界面按钮)                                                         \
    X(rt::Button, 打分界面按钮)                                                         \
    X(rt::Button, 上一个按钮)                                                         \
    X(rt::Button, 下一个按钮)                                                         \
    X(rt::Button, 投影封面按钮)                                                        \
    X(rt::GroupBox, 比赛设置分组)                                                         \
    X(rt::Button, 比赛设置按钮)                                                        \
    X(rt::Button, 选手设置按钮)                                                        \
    X(rt::Button, 评委设置按钮)                                                        \
    X(rt::Button, 规则设置按钮)                                                        \
    X(rt::Timer, 时钟定时器)                                                              \
    X(rt::Timer, 秒表定时器)                                                              \
    /* contest settings panel */                                                     \
    X(rt::PictureBox, 比赛设置面板)                                                \
    X(rt::Label, 比赛设置面板标题)                                                          \
    X(rt::Label, 比赛名称标签)                                                              \
    X(rt::EditBox, 比赛名称编辑框)                                                          \
    X(rt::Label, 主标题字号标签)                                                             \
    X(rt::EditBox, 主标题字号编辑框)                                                         \
    X(rt::CheckBox, 封面显示比赛名称选择框)                                                         \
    X(rt::Label, 主办单位标签)                                                              \
    X(rt::EditBox, 主办单位编辑框)                                                          \
    X(rt::Label, 副标题字号标签)                                                             \
    X(rt::EditBox, 副标题字号编辑框)                                                         \
    X(rt::CheckBox, 封面显示主办单位选择框)                                                         \
    X(rt::ShapeBox, 比赛设置分隔线1)                                                         \
    X(rt::CheckBox, 自定义封面选择框)                                                         \
    X(rt::CheckBox, 计时功能选择框)                                                         \
    X(rt::CheckBox, 显示评委姓名选择框)                                                         \
    X(rt::ShapeBox, 比赛设置分隔线2)                                                         \
    X(rt::Label, 界面风格标签)                                                             \
    X(rt::RadioButton, 蓝色梦想单选框)                                                      \
    X(rt::RadioButton, 青青子衿单选框)                                                      \
    X(rt::RadioButton, 鲜橙果味单选框)                                                      \
    X(rt::ShapeBox, 比赛设置分隔线3)                                                         \
    X(rt::Label, 排名字号标签)                                                              \
    X(rt::EditBox, 排名字号编辑框)                                                          \
    X(rt::Button, 比赛设置确定按钮)                                                             \
    X(rt::Button, 比赛设置关闭按钮)                                                             \
    /* judge list panel */                                                           \
    X(rt::PictureBox, 评委设置面板)                                                \
    X(rt::Label, 评委设置面板标题)                                                          \
    X(rt::Label, 评委格式标签)                                                             \
    X(rt::Label, 评委格式说明)                                                             \
    X(rt::Label, 评委示例标签)                                                             \
    X(rt::Label, 评委示例)                                                             \
    X(rt::MemoBox, 评委名单编辑框)                                                          \
    X(rt::Label, 评委空行提醒)                                                             \
    X(rt::Button, 评委设置确定按钮)                                                             \
    X(rt::Button, 评委设置关闭按钮)                                                             \
    /* contestant list panel */                                                      \
    X(rt::PictureBox, 选手设置面板)                                                \
    X(rt::Label, 选手设置面板标题)                                                          \
    X(rt::Label, 选手格式标签)                                                             \
    X(rt::Label, 选手格式说明)                                                              \
    X(rt::Label, 选手示例标签)                                                              \
    X(rt::Label, 选手示例)                                                              \
    X(rt::MemoBox, 选手名单编辑框)                                                          \
    X(rt::Label, 选手空行提醒)                                                             \
    X(rt::EditBox, 打分文件缓冲)                                                         \
    X(rt::Label, 分数清空提醒)                                                             \
    X(rt::Button, 选手设置确定按钮)                                                             \
    X(rt::Button, 选手设置关闭按钮)                                                             \
    /* rules panel */                                                                \
    X(rt::PictureBox, 规则设置面板)                                                \
    X(rt::Label, 规则设置面板标题)                                                          \
    X(rt::MemoBox, 规则编辑框)                                                          \
    X(rt::Label, 规则字号说明)                                                             \
    X(rt::EditBox, 规则字号编辑框)                                                          \
    X(rt::Button, 规则设置确定按钮)                                                             \
    X(rt::Button, 规则设置关闭按钮)                                                             \
    /* start-up hint panel */                                                        \
    X(rt::PictureBox, 启动提示面板)                                                \
    X(rt::ShapeBox, 启动提示标题栏)                                                         \
    X(rt::Label, 启动提示面板标题)                                                          \
    X(rt::Label, 启动提示说明)                                                             \
    X(rt::CheckBox, 不再显示选择框)                                                         \
    X(rt::Button, 启动提示确定按钮)

// Stage page elements: each exists on the operator page and, prefixed
// "右屏", on the projector page.
#define CONTEST_MIRRORED_CONTROLS(X)                                                 \
    X(rt::PictureBox, 封面页)                                                    \
    X(rt::Label, 封面比赛名称)                                                  \
    X(rt::Label, 封面主办单位)                                                   \
    X(rt::PictureBox, 选手一览页)                                                \
    X(rt::Label, 选手一览序号)                                                  \
    X(rt::PictureBox, 选手一览照片)                                               \
    X(rt::Label, 选手一览单位)                                                  \
    X(rt::Label, 选手一览姓名)                                                  \
    X(rt::PictureBox, 评委一览页)                                                \
    X(rt::Label, 评委一览序号)                                                  \
    X(rt::PictureBox, 评委一览照片)                                               \
    X(rt::Label, 评委一览职务)                                                  \
    X(rt::Label, 评委一览姓名)                                                  \
    X(rt::PictureBox, 排名页)                                                    \
    X(rt::Grid, 排名表格)                                                           \
    X(rt::PictureBox, 选手页)                                                    \
    X(rt::Label, 选手页比赛名称)                                                   \
    X(rt::PictureBox, 选手页照片)                                                \
    X(rt::Label, 选手页序号)                                                   \
    X(rt::Label, 选手页姓名)                                                   \
    X(rt::Label, 选手页题目)                                                   \
    X(rt::Label, 选手页单位)                                                   \
    X(rt::PictureBox, 选手页秒表框)                                                    \
    X(rt::Label, 选手页秒表时间)                                                       \
    X(rt::PictureBox, 打分页)                                                    \
    X(rt::Label, 打分页比赛名称)                                                  \
    X(rt::Label, 打分页选手)                                                  \
    X(rt::PictureBox, 打分页照片)                                               \
    X(rt::ListBox, 评委姓名列表)                                                       \
    X(rt::ListBox, 分数列表)                                                           \
    X(rt::Label, 最高分标签)                                                     \
    X(rt::Label, 最低分标签)                                                     \
    X(rt::Label, 最终分标签)                                                     \
    X(rt::PictureBox, 规则页)                                                \
    X(rt::Label, 规则文本)

// The seven stage pages.
enum class StagePage { Cover, ContestantOverview, JudgeOverview, Ranking, Contestant, Scoring, Rules };
inline constexpr StagePage stage_pages[] = {StagePage::Cover,      StagePage::ContestantOverview,
                                            StagePage::JudgeOverview, StagePage::Ranking,
                                            StagePage::Contestant, StagePage::Scoring,
                                            StagePage::Rules};

class MainWindow : public QWidget {
public:
    // Builds every control in its start state. Binding the events and
    // reading the files (init_main_window) are left to run_program, so that
    // tests can prepare files before them.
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

    // Where the focus rests when the operator has not chosen a control: the
    // score box when it can take it, otherwise the window itself, where keys
    // do nothing.
    void rest_focus();

protected:
    bool event(QEvent *event) override;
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
// A picture file and the boxes that show it.
struct PictureFile {
    std::vector<rt::PictureBox *> boxes;
    QString relativePath;
};
// Several picture files, each as show_picture_file shows it; the files that
// need reading are read side by side, and all are read when this returns.
void show_picture_files(const std::vector<PictureFile> &files);
// "下一个" disabled when the index is at or past the count, then "上一个"
// disabled when the index is at or below 1.
void set_step_buttons(MainWindow &w, qint32 index, qint32 count);
