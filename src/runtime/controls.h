#pragma once
// The controls of the main window, as thin classes over Qt Widgets, and the
// few window services the handlers use (message box, simulated key press).
// Each class offers the operations the handlers need and nothing more. The
// picture box, the list box and the grid have files of their own, included
// here so that one header gives every control.
#include "runtime/grid.h"
#include "runtime/list_box.h"
#include "runtime/picture_box.h"

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace rt {

enum class Align { Left, Centre, Right };

// Fonts: sizes are points at 96 dpi, so pixel size = round(pt * 96 / 72),
// whatever the screen's DPI. A size of 0 or less leaves the font as it is,
// but is still remembered as the control's font size.
void set_font_points(QWidget *control, int points);
int font_points(const QWidget *control);
int pixels_for_points(qreal points);
// "微软雅黑" and "宋体" map to installed CJK fonts. Called once at start.
void install_font_substitutions();
// The GUI's default font gets the pixel size of its points at 96 dpi, so a
// desktop set to more dots per inch does not enlarge it. Called once at start.
void use_pixel_sized_default_font();

// Text and background colours of any control.
void set_text_colour(QWidget *control, const QColor &colour);
QColor text_colour(const QWidget *control);
void set_background_colour(QWidget *control, const QColor &colour);
QColor background_colour(const QWidget *control);

// "Visible" as the program means it: shown by the program, independent of
// whether the window itself is on screen.
bool shown(const QWidget *control);

// A text as it is drawn within a width: the font it is drawn in, what of it
// shows, and the scale it is drawn at. Qt draws a font in whole pixels only,
// so a size between whole pixels is the next whole size drawn scaled down.
struct FittedText {
    QFont font;
    QString text;
    qreal scale = 1;
};
// The size a fitted text is drawn at, in pixels, fractions included.
qreal drawn_pixels(const FittedText &drawn);

// The share of its own size below which a name or title is not made smaller,
// so that it still reads as a heading; it is cut short instead.
constexpr int smallest_fitted_percent = 60;

// `text` in `font` when it fits `width` pixels; otherwise in the largest
// smaller whole pixel size in which it fits, down to `smallestPercent` of the
// font's own size; when the smallest whole size above that share is still too
// wide, at that share itself, which may lie between whole pixels (60 % of
// 32 pixels is 19.2), and below that at that share, cut at its end with "…".
// So a text that fits a control fits its twin 1.6 times as large. Widths are
// measured as the text is drawn: in fractions of a pixel, as Qt's drawing
// measures them, and scaled with the text.
FittedText fit_to_width(const QString &text, const QFont &font, int width,
                        int smallestPercent = smallest_fitted_percent);

// Label: plain text only (a name like "<b>x</b>" shows as typed), drawn over
// whatever lies beneath unless it is given a background colour.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);
    void set_alignment(Align align);
    void set_wraps(bool wraps);
    // From now on a line too wide for the label is drawn as fit_to_width
    // gives it, fitted anew whenever the text, the font or the size change;
    // text() and font() keep what was set. A wrapping label is never fitted.
    void set_fits_width(int smallestPercent = smallest_fitted_percent);
    // The font and text the label draws.
    FittedText drawn_text() const;
protected:
    void paintEvent(QPaintEvent *event) override;
private:
    int m_smallestPercent = -1; // below 0: drawn as Qt draws it
};

// Edit box, single line, with an optional input mode.
class EditBox : public QLineEdit {
    Q_OBJECT
public:
    enum class InputMode { Any, DecimalNumber, ShortInteger };
    explicit EditBox(QWidget *parent = nullptr);
    void set_input_mode(InputMode mode);
    void append_text(const QString &text);
    void set_caret_to_end();
    void set_alignment(Align align);
signals:
    // The focus came from another control.
    void got_focus();
protected:
    void focusInEvent(QFocusEvent *event) override;
};

// Edit box, multi-line. Gives its text with LF line breaks.
class MemoBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoBox(QWidget *parent = nullptr);
    QString text() const;
    void set_text(const QString &text);
    void set_vertical_scroll_bar(bool shown);
    // Takes the focus and puts the caret at the start of line `line`
    // (1-based, the lines of text()), scrolled into view.
    void put_caret_at_line(qsizetype line);
};

// Button. A button that may take the focus takes it when pressed, also when
// pressed by the program, so handlers see the same focus either way.
class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(QWidget *parent = nullptr);
    void set_takes_focus(bool takesFocus);
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget *parent = nullptr);
};

// Radio buttons on one parent form one group; at most one is checked.
class RadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit RadioButton(QWidget *parent = nullptr);
};

class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupBox(QWidget *parent = nullptr);
};

// Shape box: an outlined or filled rectangle, or a line.
class ShapeBox : public QWidget {
    Q_OBJECT
public:
    enum class Shape { Outline, Filled, Line };
    explicit ShapeBox(QWidget *parent = nullptr);
    void set_shape(Shape shape, const QColor &colour);
protected:
    void paintEvent(QPaintEvent *event) override;
private:
    Shape m_shape = Shape::Outline;
    QColor m_colour = Qt::black;
};

// Timer: a periodic event; an interval of 0 stops it (a Qt timer at 0 ms
// would fire continuously).
class Timer : public QTimer {
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);
    void set_interval_ms(int milliseconds);
    int interval_ms() const; // 0 while stopped
};

// Message box with an OK button, centred on the operator half of `owner`'s
// window. Waits until the operator closes it, unless replaced.
void show_message(QWidget *owner, const QString &text, const QString &title);
// The same box asking a question with the buttons "是" and "否", "否" the
// default (Enter and Esc give it). Gives whether the operator chose "是".
bool ask_yes_no(QWidget *owner, const QString &text, const QString &title);

// The buttons of a message box: OK alone, or "是" and "否".
enum class MessageButtons { ok, yes_no };

// Tests: replaces the message box, questions included, while alive. The
// function's result answers a question (true: "是") and is ignored otherwise.
class MessageBoxOverride {
public:
    using Box = std::function<bool(const QString &text, const QString &title, MessageButtons buttons)>;
    explicit MessageBoxOverride(Box box);
    ~MessageBoxOverride();
    MessageBoxOverride(const MessageBoxOverride &) = delete;
    MessageBoxOverride &operator=(const MessageBoxOverride &) = delete;
private:
    Box m_previous;
};

// One press and release of a key, given by its virtual-key code (0x30-0x39
// digits, 0x08 backspace), with the key's text, delivered to the control that
// has the focus in `window` exactly as if typed (through its validator).
void simulate_key_press(QWidget *window, int virtualKey);

} // namespace rt
