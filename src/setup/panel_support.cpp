#include "setup/panel_support.h"

#include "runtime/text.h"
#include "setup/setup_panels.h"
#include "shell/data_files.h"
#include "shell/main_window.h"

#include <QEvent>

#include <algorithm>

namespace {

// Watches each panel and every control on it. A press goes to the control
// under the mouse or with the focus, before its panel sees it, so the filter
// sits on all of them.
class CoveredPanelGuard : public QObject {
public:
    CoveredPanelGuard(const QList<QWidget *> &panels, QObject *parent)
        : QObject(parent), m_panels(panels)
    {
        for (QWidget *panel : panels) {
            panel->installEventFilter(this);
            for (QWidget *control : panel->findChildren<QWidget *>())
                control->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!is_press(event->type()))
            return false;
        QWidget *panel = panel_of(watched);
        if (!panel || !covered(panel))
            return false;
        panel->raise();
        return true;
    }

private:
    // A context menu is a press too: its commands would edit a hidden text.
    static bool is_press(QEvent::Type type)
    {
        return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
               || type == QEvent::KeyPress || type == QEvent::ContextMenu;
    }

    QWidget *panel_of(QObject *control) const
    {
        for (QObject *at = control; at; at = at->parent()) {
            if (const auto found = std::find(m_panels.cbegin(), m_panels.cend(), at); found != m_panels.cend())
                return *found;
        }
        return nullptr;
    }

    // Raising a panel makes it its parent's last child, so of two siblings the
    // later one lies on top.
    bool covered(const QWidget *panel) const
    {
        const QObjectList order = panel->parentWidget()->children();
        const qsizetype place = order.indexOf(panel);
        return std::any_of(m_panels.cbegin(), m_panels.cend(), [&](const QWidget *other) {
            return other != panel && rt::shown(other) && order.indexOf(other) > place
                   && other->geometry().intersects(panel->geometry());
        });
    }

    QList<QWidget *> m_panels;
};

} // namespace

void open_panel_at(QWidget *panel, int left, int top)
{
    panel->move(left, top);
    panel->show();
    panel->raise();
}

// The guard lives as long as the window. A press on a panel while another
// lies over it would otherwise act for a panel whose texts and warnings the
// operator cannot see, such as the contestant panel's "确定" showing below a
// shorter panel, looking like that panel's own.
void guard_covered_setup_panels(MainWindow &w)
{
    new CoveredPanelGuard({w.比赛设置面板, w.评委设置面板, w.选手设置面板, w.规则设置面板, w.启动提示面板}, &w);
}

void load_into_editor(rt::MemoBox *editor, const QString &relativePath)
{
    editor->set_text(read_whole_text(data_path(relativePath)));
    tell_undecodable_text(editor, {editor->text()}, relativePath);
}

void tell_undecodable_text(QWidget *owner, const QStringList &texts, const QString &relativePath)
{
    if (!std::any_of(texts.cbegin(), texts.cend(), rt::holds_undecodable_mark))
        return;
    rt::show_message(owner,
                     QStringLiteral(u"这个文件中有无法按 GBK 编码读出的字节，编辑框中显示为带问号的菱形，"
                                    u"保存会丢失原来的内容：")
                         + data_path(relativePath)
                         + QStringLiteral(u"\n请用文本编辑器把它另存为 GBK 编码，再重新打开这个面板；"
                                          u"也可以在编辑框中把每个带问号的菱形改成正确的文字，再按“确定”。"),
                     QStringLiteral(u"错误"));
}

bool refuse_undecodable_text(QWidget *owner, const QStringList &texts, const QString &relativePath)
{
    if (!std::any_of(texts.cbegin(), texts.cend(), rt::holds_undecodable_mark))
        return false;
    rt::show_message(owner,
                     QStringLiteral(u"编辑框中还有带问号的菱形，它们代表无法按 GBK 编码读出的字节，"
                                    u"保存会丢失原来的内容，所以没有保存：")
                         + data_path(relativePath)
                         + QStringLiteral(u"\n请把每个带问号的菱形改成正确的文字；或者按“关闭”，"
                                          u"用文本编辑器把文件另存为 GBK 编码后再重新打开这个面板。"),
                     QStringLiteral(u"错误"));
    return true;
}

QString editor_file_text(const rt::MemoBox *editor)
{
    QString text = editor->text();
    text.replace(QLatin1Char('\n'), line_break);
    return text;
}
