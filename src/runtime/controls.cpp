#include "runtime/controls.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTextCursor>
#include <QtMath>
#include <limits>

using namespace Qt::StringLiterals;

namespace rt {

namespace {

// Dynamic properties that remember what the program set, so the getters give
// it back whatever the style or the palette make of it.
constexpr const char *pointsProperty = "contestPoints";
constexpr const char *textColourProperty = "contestTextColour";
constexpr const char *backgroundProperty = "contestBackground";

// Controls that draw their text and background on the Base role (edit boxes,
// lists, grids) rather than on the Window role.
bool draws_on_base(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QAbstractScrollArea *>(control);
}

Qt::Alignment horizontal(Align align)
{
    switch (align) {
    case Align::Centre: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

} // namespace

// ---------------------------------------------------------------- fonts

int pixels_for_points(qreal points) { return qRound(points * 96.0 / 72.0); }

void set_font_points(QWidget *control, int points)
{
    control->setProperty(pointsProperty, points);
    if (points <= 0)
        return;
    QFont font = control->font();
    font.setPixelSize(pixels_for_points(points));
    control->setFont(font);
}

int font_points(const QWidget *control)
{
    const QVariant points = control->property(pointsProperty);
    if (points.isValid())
        return points.toInt();
    const QFont font = control->font();
    if (font.pixelSize() > 0)
        return qRound(font.pixelSize() * 72.0 / 96.0);
    return qRound(font.pointSizeF());
}

void install_font_substitutions()
{
    // The first installed family of each list wins; the later ones cover
    // machines with other CJK font packages.
    // Noto comes first: it has real bold faces, and Qt stops faking bold at
    // the large sizes of the projector.
    QFont::insertSubstitutions(u"微软雅黑"_s,
                               {u"Noto Sans CJK SC"_s, u"WenQuanYi Micro Hei"_s, u"Source Han Sans SC"_s,
                                u"WenQuanYi Zen Hei"_s, u"Droid Sans Fallback"_s});
    QFont::insertSubstitutions(u"宋体"_s,
                               {u"AR PL UMing CN"_s, u"Noto Serif CJK SC"_s, u"Source Han Serif SC"_s,
                                u"WenQuanYi Micro Hei"_s, u"Noto Sans CJK SC"_s, u"WenQuanYi Zen Hei"_s,
                                u"Droid Sans Fallback"_s});
}

void use_pixel_sized_default_font()
{
    QFont font = QApplication::font();
    if (font.pixelSize() > 0)
        return;
    font.setPixelSize(pixels_for_points(font.pointSizeF()));
    QApplication::setFont(font);
}

// ---------------------------------------------------------------- colours

void set_text_colour(QWidget *control, const QColor &colour)
{
    control->setProperty(textColourProperty, colour);
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    // ButtonText only on buttons themselves: on a group box it would pass on
    // to the buttons inside it.
    if (qobject_cast<QAbstractButton *>(control))
        palette.setColor(QPalette::ButtonText, colour);
    control->setPalette(palette);
}

QColor text_colour(const QWidget *control)
{
    const QVariant colour = control->property(textColourProperty);
    if (colour.isValid())
        return colour.value<QColor>();
    return control->palette().color(draws_on_base(control) ? QPalette::Text : QPalette::WindowText);
}

void set_background_colour(QWidget *control, const QColor &colour)
{
    control->setProperty(backgroundProperty, colour);
    QPalette palette = control->palette();
    if (draws_on_base(control)) {
        palette.setColor(QPalette::Base, colour);
    } else {
        // Buttons, check boxes and radio buttons fill with the Button colour.
        palette.setColor(control->backgroundRole(), colour);
        control->setAutoFillBackground(true);
    }
    control->setPalette(palette);
}

QColor background_colour(const QWidget *control)
{
    const QVariant colour = control->property(backgroundProperty);
    if (colour.isValid())
        return colour.value<QColor>();
    return control->palette().color(draws_on_base(control) ? QPalette::Base : control->backgroundRole());
}

bool shown(const QWidget *control)
{
    return !control->isHidden();
}

// ---------------------------------------------------------------- label

namespace {

int own_pixels(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : pixels_for_points(font.pointSizeF());
}

QFont in_pixels(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return font;
}

// A text's width as Qt's drawing takes it when it decides whether to cut the
// text short: in fractions of a pixel. A whole-pixel advance is rounded, so a
// text it calls fitting may still be cut by the list's or label's drawing.
qreal advance(const QFont &font, const QString &text) { return QFontMetricsF(font).horizontalAdvance(text); }

} // namespace

qreal drawn_pixels(const FittedText &drawn) { return own_pixels(drawn.font) * drawn.scale; }

FittedText fit_to_width(const QString &text, const QFont &font, int width, int smallestPercent)
{
    const int own = own_pixels(font);
    const qreal ownAdvance = advance(font, text);
    // A text of no width fits any room, even none (a control not laid out yet).
    if (own <= 1 || ownAdvance <= qMax(width, 0))
        return {font, text};
    // The floor is the share of the own size itself, not rounded up to a
    // whole pixel: rounded up, a larger size would lose more of its range.
    const qreal smallest = qMax(qreal(1), own * smallestPercent / qreal(100));
    const int smallestWhole = qCeil(smallest);
    // A text's width grows nearly in proportion to the size: start from the
    // proportional guess and correct it in steps, which hinting may need.
    const int guess = int(own * qMax(width, 0) / ownAdvance);
    int pixels = qMax(smallestWhole, qMin(own - 1, guess));
    while (pixels < own - 1 && advance(in_pixels(font, pixels + 1), text) <= width)
        ++pixels;
    while (pixels > smallestWhole && advance(in_pixels(font, pixels), text) > width)
        --pixels;
    const QFont fitted = in_pixels(font, pixels);
    if (advance(fitted, text) <= width)
        return {fitted, text};
    // Not even the smallest whole size fits: the floor itself, drawn as that
    // whole size scaled down, whole if it fits and else cut.
    const qreal scale = smallest / pixels;
    const qreal room = width / scale;
    if (advance(fitted, text) <= room)
        return {fitted, text, scale};
    return {fitted, QFontMetricsF(fitted).elidedText(text, Qt::ElideRight, room), scale};
}

Label::Label(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    set_alignment(Align::Left);
}

void Label::set_alignment(Align align)
{
    setAlignment(horizontal(align) | (wordWrap() ? Qt::AlignTop : Qt::AlignVCenter));
}

void Label::set_wraps(bool wraps)
{
    setWordWrap(wraps);
    const Qt::Alignment h = alignment() & Qt::AlignHorizontal_Mask;
    setAlignment(h | (wraps ? Qt::AlignTop : Qt::AlignVCenter));
}

void Label::set_fits_width(int smallestPercent)
{
    m_smallestPercent = smallestPercent;
    update();
}

FittedText Label::drawn_text() const
{
    if (m_smallestPercent < 0 || wordWrap())
        return {font(), text()};
    return fit_to_width(text(), font(), contentsRect().width() - 2 * margin(), m_smallestPercent);
}

// Fitting is worked out at each painting, so a new text, font size or place
// is fitted without the handlers asking. A text that fits is drawn by Qt
// itself, exactly as an unfitted label draws it.
void Label::paintEvent(QPaintEvent *event)
{
    const FittedText drawn = drawn_text();
    if (drawn.text == text() && drawn.font == font() && drawn.scale == 1) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(drawn.font);
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (drawn.scale != 1) {
        // Drawn in the whole size with the painter scaled about the area's
        // corner: the area grows by the inverse scale, so that it maps back
        // onto itself (within a fraction of a pixel).
        painter.translate(area.topLeft());
        painter.scale(drawn.scale, drawn.scale);
        area = QRect(0, 0, qCeil(area.width() / drawn.scale), qCeil(area.height() / drawn.scale));
    }
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), drawn.text, foregroundRole());
}

// ---------------------------------------------------------------- edit box

namespace {

// A 16-bit integer, typed digit by digit: an optional minus and up to five
// digits, within -32768..32767.
class ShortIntegerValidator : public QValidator {
public:
    explicit ShortIntegerValidator(QLineEdit *box) : QValidator(box), m_box(box) {}
    State validate(QString &input, int &) const override
    {
        const State state = short_integer_state(input);
        // A text the program set (a stored value such as "40 ") stands while
        // untouched. Were it invalid, Qt would take any edit of it, so an
        // edit that makes no short integer is refused like any other.
        return state == Invalid && !m_box->isModified() ? Intermediate : state;
    }
private:
    static State short_integer_state(const QString &input)
    {
        static const QRegularExpression shape(u"^-?[0-9]{0,5}$"_s);
        if (!shape.match(input).hasMatch())
            return Invalid;
        if (input.isEmpty() || input == u"-"_s)
            return Intermediate;
        bool ok = false;
        const int value = input.toInt(&ok); // QString::toInt ignores the locale
        return ok && value >= -32768 && value <= 32767 ? Acceptable : Invalid;
    }
    const QLineEdit *m_box;
};

} // namespace

EditBox::EditBox(QWidget *parent) : QLineEdit(parent)
{
    // Hidden edit boxes serve as text buffers for whole files; Qt's default
    // limit of 32767 characters would cut them short.
    setMaxLength(std::numeric_limits<int>::max());
}

void EditBox::set_input_mode(InputMode mode)
{
    QValidator *previous = const_cast<QValidator *>(validator());
    switch (mode) {
    case InputMode::Any:
        setValidator(nullptr);
        break;
    case InputMode::DecimalNumber:
        // Digits and at most one point: no sign, no exponent, no comma.
        setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*\\.?[0-9]*"_s), this));
        break;
    case InputMode::ShortInteger:
        setValidator(new ShortIntegerValidator(this));
        break;
    }
    delete previous;
}

void EditBox::append_text(const QString &text)
{
    setText(this->text() + text);
}

void EditBox::set_caret_to_end() { end(false); }

void EditBox::set_alignment(Align align) { setAlignment(horizontal(align) | Qt::AlignVCenter); }

void EditBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    emit got_focus();
}

// ---------------------------------------------------------------- memo box

MemoBox::MemoBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QString MemoBox::text() const
{
    // The raw text keeps every character as typed (toPlainText would turn a
    // no-break space into a blank); only the block separators become LF.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void MemoBox::set_text(const QString &text) { setPlainText(text); }

// text() gives one LF for each block or line separator of the document, so a
// position in it is the same position in the document.
void MemoBox::put_caret_at_line(qsizetype line)
{
    const QString all = text();
    qsizetype start = 0;
    for (qsizetype k = 1; k < line; ++k) {
        const qsizetype lineFeed = all.indexOf(u'\n', start);
        if (lineFeed < 0)
            break;
        start = lineFeed + 1;
    }
    QTextCursor cursor = textCursor();
    cursor.setPosition(int(start));
    setTextCursor(cursor);
    ensureCursorVisible();
    setFocus(Qt::OtherFocusReason);
}

void MemoBox::set_vertical_scroll_bar(bool shown)
{
    setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// ---------------------------------------------------------------- buttons and boxes

Button::Button(QWidget *parent) : QPushButton(parent)
{
    setAutoDefault(false);
    // A mouse press moves the focus before `pressed`; a click by the program
    // does not, so the button takes it here for both.
    connect(this, &QAbstractButton::pressed, this, [this] {
        if (focusPolicy() != Qt::NoFocus)
            setFocus(Qt::MouseFocusReason);
    });
}

void Button::set_takes_focus(bool takesFocus)
{
    setFocusPolicy(takesFocus ? Qt::StrongFocus : Qt::NoFocus);
}

CheckBox::CheckBox(QWidget *parent) : QCheckBox(parent) {}

RadioButton::RadioButton(QWidget *parent) : QRadioButton(parent) {}

GroupBox::GroupBox(QWidget *parent) : QGroupBox(parent) {}

ShapeBox::ShapeBox(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void ShapeBox::set_shape(Shape shape, const QColor &colour)
{
    m_shape = shape;
    m_colour = colour;
    update();
}

void ShapeBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    switch (m_shape) {
    case Shape::Filled:
        painter.fillRect(rect(), m_colour);
        break;
    case Shape::Outline:
        painter.setPen(m_colour);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        break;
    case Shape::Line:
        painter.setPen(m_colour);
        painter.drawLine(0, height() / 2, width() - 1, height() / 2);
        break;
    }
}

// ---------------------------------------------------------------- timer

Timer::Timer(QObject *parent) : QTimer(parent) {}

void Timer::set_interval_ms(int milliseconds)
{
    if (milliseconds <= 0) {
        stop();
        return;
    }
    setInterval(milliseconds);
    start();
}

int Timer::interval_ms() const { return isActive() ? interval() : 0; }

// ---------------------------------------------------------------- message box

namespace {

MessageBoxOverride::Box g_messageBox;

// Centres itself on the left half of its owner's window, the operator's
// screen, once it knows its own size.
class OperatorMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        if (const QWidget *owner = parentWidget()) {
            const QRect window = owner->window()->geometry();
            const QRect operatorHalf(window.topLeft(), QSize(window.width() / 2, window.height()));
            move(operatorHalf.center() - QPoint(width() / 2, height() / 2));
        }
    }
};

// The box as the operator meets it; gives the button that closed it.
QMessageBox::StandardButton run_message_box(QWidget *owner, const QString &text, const QString &title,
                                            MessageButtons buttons)
{
    OperatorMessageBox box(owner ? owner->window() : nullptr);
    box.setWindowTitle(title);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    if (buttons == MessageButtons::ok) {
        box.setStandardButtons(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(u"是"_s);
        box.button(QMessageBox::No)->setText(u"否"_s);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    }
    box.exec();
    return box.standardButton(box.clickedButton());
}

} // namespace

void show_message(QWidget *owner, const QString &text, const QString &title)
{
    if (g_messageBox)
        g_messageBox(text, title, MessageButtons::ok);
    else
        run_message_box(owner, text, title, MessageButtons::ok);
}

bool ask_yes_no(QWidget *owner, const QString &text, const QString &title)
{
    if (g_messageBox)
        return g_messageBox(text, title, MessageButtons::yes_no);
    return run_message_box(owner, text, title, MessageButtons::yes_no) == QMessageBox::Yes;
}

MessageBoxOverride::MessageBoxOverride(Box box) : m_previous(std::move(g_messageBox))
{
    g_messageBox = std::move(box);
}

MessageBoxOverride::~MessageBoxOverride() { g_messageBox = std::move(m_previous); }

// ---------------------------------------------------------------- key press

void simulate_key_press(QWidget *window, int virtualKey)
{
    int key = 0;
    QString text;
    if (virtualKey >= 0x30 && virtualKey <= 0x39) {
        key = Qt::Key_0 + (virtualKey - 0x30);
        text = QChar(virtualKey);
    } else if (virtualKey == 0x08) {
        key = Qt::Key_Backspace;
        text = QChar(0x08);
    } else {
        return;
    }
    QWidget *target = window ? window->focusWidget() : nullptr;
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace rt
