#include "shell/main_window.h"

#include "runtime/files.h"
#include "shell/data_files.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>

#include <algorithm>
#include <future>
#include <system_error>

using namespace Qt::StringLiterals;

MainWindow::MainWindow(ContestState &state)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), state(state)
{
    setWindowTitle(u"澜栖比赛打分系统"_s);
    // Left half on the operator's screen, right half on the projector.
    setGeometry(0, 0, 2048, 768);
    rt::set_background_colour(this, QColor(3, 180, 136));
    build_controls();
    bind_controls();
    // The judges' names beside their scores, on both halves: the audience
    // sees the rows the operator scrolls to.
    rt::ListBox::scroll_together({评委姓名列表, 分数列表, 右屏评委姓名列表, 右屏分数列表});
    // Only the operator's score list has a scroll bar: the names keep their
    // whole width, and the audience sees no bar.
    for (rt::ListBox *list : {评委姓名列表, 右屏评委姓名列表, 右屏分数列表})
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The ranking on both halves: the operator scrolls the audience's table
    // from the left half, down to the last rank.
    rt::Grid::scroll_together({排名表格, 右屏排名表格});
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget *previous, QWidget *) { catch_falling_focus(previous); });
}

// The controls go before the window, and their focus must not be caught then.
MainWindow::~MainWindow() { disconnect(m_focusWatch); }

// Qt hands the focus of a control that is disabled or hidden, or that lies on
// a panel being hidden, to the next control in creation order, which the
// operator never chose: a stray Space would then cover the projector or start
// the stopwatch. The focus goes to the score box instead, or else to the
// window itself, where keys do nothing.
void MainWindow::catch_falling_focus(QWidget *previous)
{
    if (!previous || previous->window() != this || (previous->isVisible() && previous->isEnabled()))
        return;
    rest_focus();
}

// Visible "to the window", so that start-up can place the focus before the
// window is first shown.
void MainWindow::rest_focus()
{
    if (编辑框单个分数->isVisibleTo(this) && 编辑框单个分数->isEnabled())
        编辑框单个分数->setFocus();
    else
        setFocus();
}

// A click on an inactive window both activates it and runs the button's
// handler. When the handler hides or disables the control that had the focus,
// no focus changes hands yet; on activation Qt would then hand the focus to
// the first control in creation order (the stopwatch button). Activation
// events come before Qt restores the focus, so the focus rests first.
bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        const QWidget *last = focusWidget();
        if (!last || !last->isVisible() || !last->isEnabled())
            rest_focus();
    }
    return QWidget::event(event);
}

namespace {

template <typename Control>
Control *bound_control(const QWidget *window, const QString &name)
{
    auto *control = window->findChild<Control *>(name);
    if (!control)
        qFatal("The main window has no control %s of the expected kind", qUtf8Printable(name));
    return control;
}

} // namespace

void MainWindow::bind_controls()
{
#define CONTEST_BIND_SINGLE(Type, name) name = bound_control<Type>(this, QStringLiteral(#name));
#define CONTEST_BIND_MIRRORED(Type, name)                                              \
    name = bound_control<Type>(this, QStringLiteral(#name));                           \
    右屏##name = bound_control<Type>(this, u"右屏"_s + QStringLiteral(#name));
    CONTEST_SINGLE_CONTROLS(CONTEST_BIND_SINGLE)
    CONTEST_MIRRORED_CONTROLS(CONTEST_BIND_MIRRORED)
#undef CONTEST_BIND_SINGLE
#undef CONTEST_BIND_MIRRORED
}

rt::PictureBox *MainWindow::operator_panel(StagePage page) const
{
    switch (page) {
    case StagePage::Cover: return 封面页;
    case StagePage::ContestantOverview: return 选手一览页;
    case StagePage::JudgeOverview: return 评委一览页;
    case StagePage::Ranking: return 排名页;
    case StagePage::Contestant: return 选手页;
    case StagePage::Scoring: return 打分页;
    case StagePage::Rules: return 规则页;
    }
    Q_UNREACHABLE();
}

rt::PictureBox *MainWindow::projector_panel(StagePage page) const
{
    switch (page) {
    case StagePage::Cover: return 右屏封面页;
    case StagePage::ContestantOverview: return 右屏选手一览页;
    case StagePage::JudgeOverview: return 右屏评委一览页;
    case StagePage::Ranking: return 右屏排名页;
    case StagePage::Contestant: return 右屏选手页;
    case StagePage::Scoring: return 右屏打分页;
    case StagePage::Rules: return 右屏规则页;
    }
    Q_UNREACHABLE();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    QCoreApplication::quit();
}

void hide_other_pages(MainWindow &w, StagePage page)
{
    for (StagePage other : stage_pages) {
        if (other == page)
            continue;
        w.operator_panel(other)->hide();
        w.projector_panel(other)->hide();
    }
}

void show_stage_page(MainWindow &w, StagePage page)
{
    // Hide the others first, so two pages never stand shown together.
    hide_other_pages(w, page);
    w.operator_panel(page)->show();
    w.projector_panel(page)->show();
}

void set_mirrored_text(rt::Label *operatorCopy, rt::Label *projectorCopy, const QString &text)
{
    operatorCopy->setText(text);
    projectorCopy->setText(text);
}

namespace {

bool boxes_show_version(const std::vector<rt::PictureBox *> &boxes, const QString &version)
{
    const auto showsIt = [&](const rt::PictureBox *box) { return box->picture_origin() == version; };
    return !version.isEmpty() && std::all_of(boxes.begin(), boxes.end(), showsIt);
}

// The largest box first: its decoding, started at once, serves the smaller
// boxes too.
void set_picture_largest_first(std::vector<rt::PictureBox *> boxes, const QByteArray &picture,
                               const QString &version)
{
    std::stable_sort(boxes.begin(), boxes.end(), [](const QWidget *a, const QWidget *b) {
        return a->width() * a->height() > b->width() * b->height();
    });
    for (rt::PictureBox *box : boxes)
        box->set_picture(picture, version);
}

// A read on a thread of its own, or on this one when no thread can be started.
std::future<QByteArray> start_read(const QString &relativePath, std::launch where)
{
    try {
        return std::async(where, read_picture, relativePath);
    } catch (const std::system_error &) {
        return std::async(std::launch::deferred, read_picture, relativePath);
    }
}

} // namespace

void show_picture_file(std::initializer_list<rt::PictureBox *> boxes, const QString &relativePath)
{
    show_picture_files({{boxes, relativePath}});
}

void show_mirrored_picture(rt::PictureBox *operatorCopy, rt::PictureBox *projectorCopy,
                           const QString &relativePath)
{
    show_picture_file({operatorCopy, projectorCopy}, relativePath);
}

void show_picture_files(const std::vector<PictureFile> &files)
{
    // The pages show their pictures anew on every visit. A camera picture is
    // megabytes: reading it again only to find the same bytes would cost
    // more than the rest of a page switch, so an unchanged file is not read.
    // Several files that changed are read side by side: most of a read is
    // filling fresh memory, and on a virtual machine each new page of it is
    // dear. A single file is read on this thread.
    // One read serves every box of a file: they show it as it is at this moment.
    const auto where = files.size() > 1 ? std::launch::async : std::launch::deferred;
    std::vector<QString> versions;
    std::vector<std::future<QByteArray>> reads;
    for (const PictureFile &file : files) {
        versions.push_back(rt::file_version(data_path(file.relativePath)));
        reads.push_back(boxes_show_version(file.boxes, versions.back())
                            ? std::future<QByteArray>()
                            : start_read(file.relativePath, where));
    }
    for (size_t i = 0; i < files.size(); ++i)
        if (reads[i].valid())
            set_picture_largest_first(files[i].boxes, reads[i].get(), versions[i]);
}

void set_step_buttons(MainWindow &w, qint32 index, qint32 count)
{
    w.下一个按钮->setEnabled(index < count);
    w.上一个按钮->setEnabled(index > 1);
}
