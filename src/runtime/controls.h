#pragma once
// The controls of the main window, as thin classes over Qt Widgets, and the
// few window services the handlers use (message box, simulated key press).
// Each class offers the operations the handlers need and nothing more.
#include <QByteArray>
#include <QCheckBox>
#include <QColor>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace rt {

enum class Align { Left, Centre, Right };

// Fonts: sizes are points at 96 dpi, so pixel size = round(pt * 96 / 72),
// whatever the screen's DPI. A size of 0 or less leaves the font as it is,
// but is still remembered as the control's font size.
void set_font_points(QWidget *control, int points);
int font_points(const QWidget *control);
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

// Picture box: shows a JPEG given as file bytes. Empty or undecodable bytes
// show no picture. Decoding waits until the picture is painted or asked for,
// and gives the picture at the size the box shows it (in device pixels), so a
// camera-size file costs no more to show than a screen-size one. Boxes given
// identical bytes share one copy of them and one decoded image per size.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    enum class Fit { Stretch, Unscaled };
    explicit PictureBox(QWidget *parent = nullptr);
    ~PictureBox() override;
    // `origin` notes where the bytes came from (a file's version), for the
    // caller to tell later whether they need reading again.
    void set_picture(const QByteArray &fileBytes, const QString &origin = {});
    QByteArray picture_bytes() const;
    QString picture_origin() const;
    // A picture painted by the program itself, drawn unscaled from the top-left.
    void set_image(const QImage &image);
    bool has_picture() const;
    // The picture as the box shows it: stretched to the box, or the part of
    // an unscaled picture that the box holds.
    QImage picture() const;
    void set_fit(Fit fit);
    void set_border(bool singleLine);
    // Tests: how many times picture bytes were decoded in this process.
    static int decode_count();
protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
private:
    // The size of the picture as decoded for this box.
    QSize shown_size() const;
    // In the background, when the box shows or is about to show its picture.
    void start_decoding() const;
    // Starts the decodings of the boxes shown in this turn of the event loop.
    static void start_decoding_shown_boxes();
    void hold_bytes(const QByteArray &fileBytes);
    void release_bytes();
    QByteArray m_bytes;
    size_t m_bytesHash = 0; // taken once when the bytes are set
    QString m_origin;
    QImage m_ownImage;
    Fit m_fit = Fit::Stretch;
    bool m_border = false;
};

// A text as it is drawn within a width: the font it is drawn in and what of
// it shows.
struct FittedText {
    QFont font;
    QString text;
};

// The share of its own size below which a name or title is not made smaller,
// so that it still reads as a heading; it is cut short instead.
constexpr int smallest_fitted_percent = 60;

// `text` in `font` when it fits `width` pixels; otherwise in the largest
// smaller pixel size in which it fits, down to `smallestPercent` of the font's
// own size (at least 1 pixel); below that in that smallest size, cut at its
// end with "…". Widths are measured in fractions of a pixel, as Qt's drawing
// measures them.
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
};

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

// Texts of a block of grid rows, asked for when a cell is shown or read, so
// that a grid of many rows costs only the rows on screen.
class GridRows {
public:
    virtual ~GridRows() = default;
    virtual int row_count() const = 0;
    virtual QString text(int row, int column) const = 0;
};

// Grid: 0-based cells, row 0 is the header row drawn like any other row.
// The operator cannot edit cells. A font or alignment set over a block of
// cells applies to the block's columns, in the rows that exist and in rows
// added later. The grid is a view: formatting costs per column, painting per
// row on screen.
class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);
    void set_row_count(int rows);
    void set_column_count(int columns);
    int row_count() const;
    int column_count() const;
    void set_cell(int row, int column, const QString &text);
    // The rows from `firstRow` on, as far as the grid has rows now, show the
    // texts of `rows` in place of what they held; rows and columns cut off
    // later by a smaller count are gone for good.
    void set_rows(int firstRow, std::shared_ptr<const GridRows> rows);
    QString cell(int row, int column) const;
    void set_column_width(int column, int pixels);
    void set_block_font_points(int row0, int column0, int row1, int column1, int points);
    void set_block_font_name(int row0, int column0, int row1, int column1, const QString &family);
    // Alignment code 2 is centred; 0 left, 1 right.
    void set_block_alignment(int row0, int column0, int row1, int column1, int code);
    QFont cell_font(int row, int column) const;
    Qt::Alignment cell_alignment(int row, int column) const;
private:
    class Cells;
    // What the blocks set for one column.
    struct ColumnFormat {
        int points = 0;            // 0: leave the size
        QString family;            // empty: leave the face
        int alignmentCode = -1;    // -1: leave the alignment
        bool operator==(const ColumnFormat &) const = default;
    };
    Cells *m_cells;
    QList<ColumnFormat> m_columnFormats;
    ColumnFormat column_format(int column) const;
    void change_column_formats(int column0, int column1,
                               const std::function<void(ColumnFormat &)> &change);
    void update_row_height();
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

// Tests: replaces the message box while alive.
class MessageBoxOverride {
public:
    explicit MessageBoxOverride(std::function<void(const QString &text, const QString &title)> box);
    ~MessageBoxOverride();
    MessageBoxOverride(const MessageBoxOverride &) = delete;
    MessageBoxOverride &operator=(const MessageBoxOverride &) = delete;
private:
    std::function<void(const QString &, const QString &)> m_previous;
};

// One press and release of a key, given by its virtual-key code (0x30-0x39
// digits, 0x08 backspace), with the key's text, delivered to the control that
// has the focus in `window` exactly as if typed (through its validator).
void simulate_key_press(QWidget *window, int virtualKey);

} // namespace rt
