#include "runtime/controls.h"

#include <QAbstractScrollArea>
#include <QAbstractTableModel>
#include <QApplication>
#include <QBuffer>
#include <QCache>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QThreadPool>
#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <memory>
#include <limits>

using namespace Qt::StringLiterals;

namespace rt {

namespace {

// Dynamic properties that remember what the program set, so the getters give
// it back whatever the style or the palette make of it.
constexpr const char *pointsProperty = "contestPoints";
constexpr const char *textColourProperty = "contestTextColour";
constexpr const char *backgroundProperty = "contestBackground";

int pixels_for_points(qreal points) { return qRound(points * 96.0 / 72.0); }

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

// ---------------------------------------------------------------- picture box

namespace {

int g_decodeCount = 0;

// Picture bytes are known by their length and a 64-bit hash taken once when a
// box is given them: two different files share a key with a chance of about
// one in 2^64. The unseeded hash is several times faster than the seeded one,
// and the files are the operator's own, so nobody builds collisions.
struct BytesKey {
    size_t hash;
    qsizetype length;
    friend bool operator==(const BytesKey &, const BytesKey &) = default;
};

size_t qHash(const BytesKey &key, size_t seed) { return qHashMulti(seed, key.hash, key.length); }

// The bytes the boxes show, one copy per content however many boxes show them
// (a contestant's photo appears on three pages, each on both halves), kept
// while at least one box holds them.
struct HeldBytes {
    QByteArray bytes;
    int holders = 0;
};

QHash<BytesKey, HeldBytes> &held_bytes()
{
    static QHash<BytesKey, HeldBytes> held;
    return held;
}

// A picture decoded for one box size: stretched to it, or clipped to it when
// drawn unscaled.
struct DecodedKey {
    BytesKey bytes;
    QSize size;
    bool clipped;
    friend bool operator==(const DecodedKey &, const DecodedKey &) = default;
};

size_t qHash(const DecodedKey &key, size_t seed)
{
    return qHashMulti(seed, key.bytes.hash, key.bytes.length, key.size.width(), key.size.height(),
                      key.clipped);
}

// Decoded pictures, kept after their boxes let go of them, so that going back
// to a page or a record shows its picture without decoding it again. They are
// box-size, so the budget holds every page of a theme and many photos. Costs
// are in KiB.
QCache<DecodedKey, QImage> &decoded_pictures()
{
    static QCache<DecodedKey, QImage> cache(64 * 1024);
    return cache;
}

// Decodes only what the box shows: the reader scales while decoding (a JPEG
// decodes at a fraction of its size), or reads just the part an unscaled
// picture shows.
QImage decode(const QByteArray &bytes, const QSize &size, bool clipped)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (clipped) {
        const QRect whole(QPoint(0, 0), reader.size());
        if (whole.isValid())
            reader.setClipRect(whole.intersected(QRect(QPoint(0, 0), size)));
    } else {
        reader.setScaledSize(size);
    }
    return reader.read();
}

// A decoding handed to the background thread. Whoever claims it first
// decodes it: the thread when it gets to it, or painting when it needs the
// picture before the thread has started on it, so that the two decode side
// by side.
struct BackgroundDecoding {
    std::shared_ptr<std::atomic_bool> claimed;
    std::shared_future<QImage> image;
    QByteArray bytes;
};

// Decodings handed to the background, started when a box is about to show
// its picture, so they go on while the window does the rest of its work.
QHash<DecodedKey, BackgroundDecoding> &decodings()
{
    static QHash<DecodedKey, BackgroundDecoding> running;
    return running;
}

// One thread besides the window's own: more would decode more of a page's
// pictures at once, but each holds the decoding buffer of a camera picture
// at a fraction of its size (6.75 MB for a 4000×3000 picture shown at 1024×768)
// and keeps memory of its own.
QThreadPool &decoding_threads()
{
    static QThreadPool threads;
    threads.setMaxThreadCount(1);
    return threads;
}

BackgroundDecoding decode_in_background(const QByteArray &bytes, const QSize &size, bool clipped)
{
    auto claimed = std::make_shared<std::atomic_bool>(false);
    auto result = std::make_shared<std::promise<QImage>>();
    BackgroundDecoding decoding{claimed, result->get_future().share(), bytes};
    decoding_threads().start([claimed, result, bytes, size, clipped] {
        result->set_value(claimed->exchange(true) ? QImage() : decode(bytes, size, clipped));
    });
    return decoding;
}

void keep_decoded(const DecodedKey &key, const QImage &image)
{
    const qsizetype cost = qMax<qsizetype>(1, image.sizeInBytes() / 1024);
    decoded_pictures().insert(key, new QImage(image), cost);
}

// Pictures the thread has finished go to the decoded pictures, also those of
// boxes that were hidden again before they painted.
void keep_finished_decodings()
{
    for (auto decoding = decodings().begin(); decoding != decodings().end();) {
        if (decoding->image.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++decoding;
            continue;
        }
        keep_decoded(decoding.key(), decoding->image.get());
        decoding = decodings().erase(decoding);
    }
}

// While the thread decodes a picture that painting waits for, painting
// decodes the ones queued behind it, one at a time, so that a page's pictures
// are decoded two at once.
void decode_queued_until(const std::shared_future<QImage> &awaited)
{
    const auto queued = [](const BackgroundDecoding &decoding) { return !decoding.claimed->load(); };
    while (awaited.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        const auto next = std::find_if(decodings().begin(), decodings().end(), queued);
        if (next == decodings().end())
            return;
        if (next->claimed->exchange(true))
            continue; // the thread took it meanwhile
        const DecodedKey key = next.key();
        const QByteArray bytes = next->bytes;
        decodings().erase(next);
        keep_decoded(key, decode(bytes, key.size, key.clipped));
    }
}

// The picture of a decoding handed to the background: the thread's, or
// decoded here if the thread has not started on it. It joins the decoded
// pictures.
QImage finish_decoding(QHash<DecodedKey, BackgroundDecoding>::iterator running)
{
    const DecodedKey key = running.key();
    const BackgroundDecoding decoding = *running;
    QImage image;
    if (decoding.claimed->exchange(true)) {
        decode_queued_until(decoding.image);
        image = decoding.image.get();
    } else {
        image = decode(decoding.bytes, key.size, key.clipped);
    }
    decodings().remove(key);
    keep_decoded(key, image);
    return image;
}

// Decoding a camera picture for a small box costs nearly as much as for a
// larger one (the compressed data are read whole either way), and scaling a
// decoded picture down costs a fraction of either: a stretched picture is
// scaled from the same bytes decoded for a larger box rather than decoded again.
bool serves(const DecodedKey &larger, const DecodedKey &key)
{
    return larger.bytes == key.bytes && !larger.clipped && !key.clipped
           && larger.size.width() >= key.size.width() && larger.size.height() >= key.size.height();
}

// A picture of the same bytes, decoded or being decoded, that `key` can be
// scaled from.
std::optional<DecodedKey> larger_source(const DecodedKey &key)
{
    for (const QList<DecodedKey> &keys : {decoded_pictures().keys(), decodings().keys()})
        for (const DecodedKey &larger : keys)
            if (serves(larger, key))
                return larger;
    return std::nullopt;
}

// Null when there is no larger picture to scale from.
QImage scaled_from_larger(const DecodedKey &key)
{
    const std::optional<DecodedKey> source = larger_source(key);
    if (!source)
        return {};
    const QImage *kept = decoded_pictures().object(*source);
    const QImage larger = kept ? *kept : finish_decoding(decodings().find(*source));
    return larger.isNull() ? QImage() : larger.scaled(key.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Boxes shown in this turn of the event loop whose decoding has not started.
// A page shows its operator panel before its projector panel, so a box shown
// alone does not yet know whether a larger one of the same picture follows.
std::vector<QPointer<const PictureBox>> &boxes_shown_this_turn()
{
    static std::vector<QPointer<const PictureBox>> boxes;
    return boxes;
}

} // namespace

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

PictureBox::~PictureBox() { release_bytes(); }

void PictureBox::set_picture(const QByteArray &fileBytes, const QString &origin)
{
    m_origin = origin;
    // Bytes equal to those shown change nothing, and comparing them costs
    // less than hashing them.
    if (m_ownImage.isNull() && (fileBytes.isSharedWith(m_bytes) || fileBytes == m_bytes))
        return;
    m_ownImage = QImage();
    release_bytes();
    hold_bytes(fileBytes);
    start_decoding();
    update();
}

void PictureBox::hold_bytes(const QByteArray &fileBytes)
{
    if (fileBytes.isEmpty())
        return;
    m_bytesHash = qHash(fileBytes, 0);
    HeldBytes &held = held_bytes()[BytesKey{m_bytesHash, fileBytes.size()}];
    if (held.holders++ == 0)
        held.bytes = fileBytes;
    m_bytes = held.bytes;
}

void PictureBox::release_bytes()
{
    if (m_bytes.isEmpty())
        return;
    const auto held = held_bytes().find(BytesKey{m_bytesHash, m_bytes.size()});
    m_bytes = QByteArray();
    m_bytesHash = 0;
    if (held != held_bytes().end() && --held->holders == 0)
        held_bytes().erase(held);
}

QByteArray PictureBox::picture_bytes() const { return m_bytes; }

QString PictureBox::picture_origin() const { return m_origin; }

void PictureBox::set_image(const QImage &image)
{
    release_bytes();
    m_origin.clear();
    m_ownImage = image;
    update();
}

bool PictureBox::has_picture() const { return !picture().isNull(); }

QImage PictureBox::picture() const
{
    if (!m_ownImage.isNull())
        return m_ownImage;
    if (m_bytes.isEmpty())
        return {};
    start_decoding_shown_boxes();
    const DecodedKey key{BytesKey{m_bytesHash, m_bytes.size()}, shown_size(), m_fit == Fit::Unscaled};
    if (const QImage *image = decoded_pictures().object(key))
        return *image;
    if (const auto running = decodings().find(key); running != decodings().end())
        return finish_decoding(running);
    QImage image = scaled_from_larger(key);
    if (image.isNull()) {
        ++g_decodeCount;
        image = decode(m_bytes, key.size, key.clipped);
    }
    keep_decoded(key, image);
    return image;
}

// An unscaled picture is drawn one picture pixel per window pixel, as before;
// a stretched one is decoded at the box's size in device pixels, and drawn
// into the box's rectangle one picture pixel per device pixel.
QSize PictureBox::shown_size() const
{
    const qreal ratio = m_fit == Fit::Unscaled ? 1.0 : devicePixelRatioF();
    return (QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1));
}

void PictureBox::start_decoding() const
{
    if (m_bytes.isEmpty() || !m_ownImage.isNull() || !isVisibleTo(window()))
        return;
    keep_finished_decodings();
    const DecodedKey key{BytesKey{m_bytesHash, m_bytes.size()}, shown_size(), m_fit == Fit::Unscaled};
    if (decoded_pictures().contains(key) || decodings().contains(key) || larger_source(key))
        return;
    ++g_decodeCount;
    decodings().insert(key, decode_in_background(m_bytes, key.size, key.clipped));
}

// Decoding starts once the turn is over, when every box of the page is
// shown: the largest first, so that one decoding serves each picture's
// smaller boxes. Painting starts them sooner when it comes first.
void PictureBox::start_decoding_shown_boxes()
{
    std::vector<QPointer<const PictureBox>> boxes;
    boxes.swap(boxes_shown_this_turn());
    const auto area = [](const PictureBox *box) { return qint64(box->width()) * box->height(); };
    std::erase_if(boxes, [](const QPointer<const PictureBox> &box) { return box.isNull(); });
    std::stable_sort(boxes.begin(), boxes.end(),
                     [&](const PictureBox *a, const PictureBox *b) { return area(a) > area(b); });
    for (const PictureBox *box : boxes)
        box->start_decoding();
}

void PictureBox::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_bytes.isEmpty() || !m_ownImage.isNull())
        return;
    if (boxes_shown_this_turn().empty())
        QMetaObject::invokeMethod(qApp, &PictureBox::start_decoding_shown_boxes, Qt::QueuedConnection);
    boxes_shown_this_turn().emplace_back(this);
}

void PictureBox::set_fit(Fit fit)
{
    m_fit = fit;
    update();
}

void PictureBox::set_border(bool singleLine)
{
    m_border = singleLine;
    update();
}

int PictureBox::decode_count() { return g_decodeCount; }

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage image = picture();
    if (!image.isNull()) {
        if (m_fit == Fit::Stretch && m_ownImage.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(rect(), image);
        } else {
            painter.drawImage(QPoint(0, 0), image);
        }
    }
    if (m_border) {
        painter.setPen(QColor(0, 0, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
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

FittedText fit_to_width(const QString &text, const QFont &font, int width, int smallestPercent)
{
    const int own = own_pixels(font);
    const qreal ownAdvance = advance(font, text);
    if (own <= 1 || ownAdvance <= width)
        return {font, text};
    const int smallest = qMax(1, (own * smallestPercent + 99) / 100);
    // A text's width grows nearly in proportion to the size: start from the
    // proportional guess and correct it in steps, which hinting may need.
    const int guess = int(own * qMax(width, 0) / ownAdvance);
    int pixels = qMax(smallest, qMin(own - 1, guess));
    while (pixels < own - 1 && advance(in_pixels(font, pixels + 1), text) <= width)
        ++pixels;
    while (pixels > smallest && advance(in_pixels(font, pixels), text) > width)
        --pixels;
    const QFont fitted = in_pixels(font, pixels);
    if (advance(fitted, text) <= width)
        return {fitted, text};
    return {fitted, QFontMetricsF(fitted).elidedText(text, Qt::ElideRight, width)};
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
    if (drawn.text == text() && drawn.font == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(drawn.font);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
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

void MemoBox::set_vertical_scroll_bar(bool shown)
{
    setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// ---------------------------------------------------------------- list box

namespace {

// Draws each row's text fitted to the width the row shows, as a fitted label
// draws its text, where Qt would cut it short at once.
class FittedRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Public, so that the list can tell what a row is drawn as.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const FittedText drawn = fit_to_width(option->text, option->font, text_width(*option));
        if (drawn.text == option->text && drawn.font == option->font)
            return; // a row that fits is drawn exactly as before
        option->font = drawn.font;
        option->fontMetrics = QFontMetrics(drawn.font);
        option->text = drawn.text;
    }
private:
    // The style draws the text within the row's text area less a margin on
    // either side. A row is as wide as its text in the list's own size, which
    // may reach past the list's right edge: only the part within the list is
    // seen.
    static int text_width(const QStyleOptionViewItem &option)
    {
        const QWidget *view = option.widget;
        const QStyle *style = view ? view->style() : QApplication::style();
        QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
        if (const auto *list = qobject_cast<const QAbstractScrollArea *>(view))
            area.setRight(qMin(area.right(), list->viewport()->rect().right()));
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        return area.width() - 2 * margin;
    }
};

// Rows as tall as the characters (1.25 em) rather than the CJK fonts'
// generous line spacing, so both halves hold the same number of scores.
// 0 for a font not sized in pixels: Qt sizes those rows.
int row_height_for(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() * 5 / 4 : 0;
}

} // namespace

// The lists that scroll as one, and the first row they show.
struct ListBox::ScrollGroup {
    QList<ListBox *> lists;
    int firstRow = 0;
    // Set while the lists are moved to the group's first row or given their
    // ranges: what their scroll bars do then moves no other list.
    bool following = false;
};

ListBox::ListBox(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new FittedRowDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The lists are narrow columns of short texts; a horizontal bar would
    // only eat a row.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The lists scrolled with this one no longer move it.
ListBox::~ListBox()
{
    if (m_group)
        m_group->lists.removeOne(this);
}

int ListBox::add_item(const QString &text)
{
    auto *entry = new QListWidgetItem(text);
    if (const int height = row_height_for(font()); height > 0)
        entry->setSizeHint(QSize(fontMetrics().horizontalAdvance(text) + 8, height));
    addItem(entry);
    return count() - 1;
}

void ListBox::delete_item(int index)
{
    if (index >= 0 && index < count())
        delete takeItem(index);
}

QString ListBox::item_text(int index) const
{
    const QListWidgetItem *entry = item(index);
    return entry ? entry->text() : QString();
}

int ListBox::item_count() const { return count(); }

void ListBox::clear_items()
{
    clear();
    // A list filled anew starts at its top, and so do the lists scrolled with it.
    if (m_group)
        show_group_first_row(0);
}

int ListBox::selection() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBox::set_selection(int index)
{
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

QStringList ListBox::items() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts.append(item(i)->text());
    return texts;
}

FittedText ListBox::drawn_row(int index) const
{
    const QModelIndex row = model()->index(index, 0);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(row);
    static_cast<const FittedRowDelegate *>(itemDelegate())->initStyleOption(&option, row);
    return {option.font, option.text};
}

void ListBox::scroll_together(const QList<ListBox *> &lists)
{
    const auto group = std::make_shared<ScrollGroup>();
    group->lists = lists;
    // Each list knows the group before any of them is laid out anew.
    for (ListBox *list : lists)
        list->m_group = group;
    for (ListBox *list : lists) {
        // By pixels: scrolling by rows stops at a list's own last row.
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // Below a viewport of whole rows shows the list's own background.
        list->setBackgroundRole(QPalette::Base);
        list->setAutoFillBackground(true);
        connect(list->verticalScrollBar(), &QScrollBar::valueChanged, list, [list](int value) {
            if (!list->m_group->following)
                list->scroll_group_to(value);
        });
    }
}

// The rows of a list share one height (one font, one line each); a list
// without rows goes by the height its font gives a row.
int ListBox::row_height() const
{
    const int height = count() > 0 ? sizeHintForRow(0) : row_height_for(font());
    return height > 0 ? height + spacing() : 0;
}

// How far the list scrolls, in rows: until the last row of the longest list
// of the group (of those shown) stands whole at its bottom. A hidden list
// (the names switched off) has no rows to keep level with.
int ListBox::first_row_maximum() const
{
    const int row = row_height();
    if (row <= 0)
        return 0;
    int longest = 0;
    for (const ListBox *list : m_group->lists)
        if (list == this || !list->isHidden())
            longest = qMax(longest, list->count());
    const int shownRows = (height() - 2 * frameWidth()) / row;
    return qMax(0, longest - shownRows);
}

// The lists only ever stop at the top of a row, so no row is cut in half at
// the top edge. A value within a row goes on to the next row in the way the
// list moves: down, a row scrolled into sight from below then stands whole
// at the bottom; up, the row above comes whole into sight at the top (a
// wheel moves by a few pixels); and a dragged bar moves by whole rows.
void ListBox::scroll_group_to(int value)
{
    const int row = row_height();
    if (row > 0 && value % row != 0) {
        const int before = qMin(m_group->firstRow * row, verticalScrollBar()->maximum());
        const int wholeRows = (value / row + (value > before ? 1 : 0)) * row;
        if (wholeRows <= verticalScrollBar()->maximum()) {
            verticalScrollBar()->setValue(wholeRows); // comes back here with the whole-row value
            return;
        }
    }
    show_group_first_row(row > 0 ? value / row : 0);
}

void ListBox::show_group_first_row(int row)
{
    const QScopedValueRollback following(m_group->following, true);
    m_group->firstRow = row;
    for (ListBox *list : m_group->lists)
        list->follow_group();
}

// The list takes its range and shows the group's first row, or its own last
// first row when its range ends before that.
void ListBox::follow_group()
{
    const int row = row_height();
    const int maximum = first_row_maximum() * row;
    verticalScrollBar()->setMaximum(maximum);
    verticalScrollBar()->setValue(qMin(m_group->firstRow * row, maximum));
    show_bar_for_range(maximum);
}

// The viewport holds whole rows only: what is left below the last whole
// row is the list's own background, so no row shows cut at the bottom either.
void ListBox::fit_viewport_to_whole_rows()
{
    const int row = row_height();
    const int inside = height() - 2 * frameWidth();
    const int spare = row > 0 && inside > row ? inside % row : 0;
    if (viewportMargins().bottom() != spare)
        setViewportMargins(0, 0, 0, spare);
}

void ListBox::updateGeometries()
{
    if (!m_group) {
        QListWidget::updateGeometries();
        return;
    }
    fit_viewport_to_whole_rows();
    // Qt first gives the list the range of its own rows, which may cut its
    // value short for a moment: that must not move the other lists.
    {
        const QScopedValueRollback following(m_group->following, true);
        QListWidget::updateGeometries();
    }
    // Rows came or went: every list of the group takes its range anew, and
    // the first row stays within the longest range of those shown.
    int lastFirstRow = 0;
    for (const ListBox *list : m_group->lists)
        if (!list->isHidden())
            lastFirstRow = qMax(lastFirstRow, list->first_row_maximum());
    show_group_first_row(qMin(m_group->firstRow, lastFirstRow));
}

// "As needed" would hide the bar for the list's own rows and show it again
// for the shared range, each time laying the list out anew, without end. The
// list with a bar shows it exactly when the shared range needs it; the range
// does not depend on the bar, so the choice is stable.
void ListBox::show_bar_for_range(int maximum)
{
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return;
    const Qt::ScrollBarPolicy policy = maximum > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    if (verticalScrollBarPolicy() != policy)
        setVerticalScrollBarPolicy(policy);
}

// ---------------------------------------------------------------- grid

namespace {

Qt::Alignment grid_alignment(int code)
{
    switch (code) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

// The grid's texts: cells written one by one, over rows given as a block.
class Grid::Cells : public QAbstractTableModel {
public:
    explicit Cells(Grid *grid) : QAbstractTableModel(grid), m_grid(grid) {}

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    Qt::ItemFlags flags(const QModelIndex &) const override
    {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole: return text(index.row(), index.column());
        case Qt::FontRole: return m_grid->cell_font(index.row(), index.column());
        case Qt::TextAlignmentRole: return int(m_grid->cell_alignment(index.row(), index.column()));
        default: return {};
        }
    }

    QString text(int row, int column) const
    {
        if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
            return {};
        const auto written = m_written.constFind(cell_key(row, column));
        if (written != m_written.cend())
            return *written;
        if (m_block && row >= m_blockFirst && row < m_blockEnd && column < m_blockColumns)
            return m_block->text(row - m_blockFirst, column);
        return {};
    }

    void set_text(int row, int column, const QString &text)
    {
        if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
            return;
        m_written.insert(cell_key(row, column), text);
        emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
    }

    void set_block(int firstRow, std::shared_ptr<const GridRows> rows)
    {
        m_blockFirst = qMax(0, firstRow);
        m_blockEnd = qMin(m_rows, m_blockFirst + (rows ? rows->row_count() : 0));
        m_blockColumns = m_columns;
        m_block = std::move(rows);
        forget_written([this](int row) { return row >= m_blockFirst && row < m_blockEnd; });
        cells_changed(0, m_columns - 1);
    }

    void set_size(int rows, int columns)
    {
        if (rows < m_rows) {
            beginRemoveRows({}, rows, m_rows - 1);
            m_rows = rows;
            forget_written([rows](int row) { return row >= rows; });
            m_blockEnd = qMin(m_blockEnd, rows);
            endRemoveRows();
        } else if (rows > m_rows) {
            beginInsertRows({}, m_rows, rows - 1);
            m_rows = rows;
            endInsertRows();
        }
        if (columns < m_columns) {
            beginRemoveColumns({}, columns, m_columns - 1);
            m_columns = columns;
            forget_written([](int) { return false; }, columns);
            m_blockColumns = qMin(m_blockColumns, columns);
            endRemoveColumns();
        } else if (columns > m_columns) {
            beginInsertColumns({}, m_columns, columns - 1);
            m_columns = columns;
            endInsertColumns();
        }
    }

    void cells_changed(int column0, int column1)
    {
        column0 = qMax(0, column0);
        column1 = qMin(column1, m_columns - 1);
        if (m_rows > 0 && column0 <= column1)
            emit dataChanged(index(0, column0), index(m_rows - 1, column1));
    }

private:
    static quint64 cell_key(int row, int column) { return quint64(quint32(row)) << 32 | quint32(column); }

    // Drops the written cells of the rows `rowGone` accepts and of the
    // columns from `firstColumnGone` on.
    template <typename RowGone>
    void forget_written(RowGone rowGone, int firstColumnGone = std::numeric_limits<int>::max())
    {
        m_written.removeIf([&](const QHash<quint64, QString>::iterator &cell) {
            return rowGone(int(cell.key() >> 32)) || int(cell.key() & 0xffffffffu) >= firstColumnGone;
        });
    }

    Grid *m_grid;
    int m_rows = 0;
    int m_columns = 0;
    QHash<quint64, QString> m_written;
    std::shared_ptr<const GridRows> m_block;
    int m_blockFirst = 0;
    int m_blockEnd = 0;
    int m_blockColumns = 0;
};

Grid::Grid(QWidget *parent) : QTableView(parent), m_cells(new Cells(this))
{
    setModel(m_cells);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setMinimumSectionSize(1);
    update_row_height();
}

void Grid::set_row_count(int rows) { m_cells->set_size(qMax(0, rows), m_cells->columnCount()); }

void Grid::set_column_count(int columns) { m_cells->set_size(m_cells->rowCount(), qMax(0, columns)); }

int Grid::row_count() const { return m_cells->rowCount(); }

int Grid::column_count() const { return m_cells->columnCount(); }

void Grid::set_cell(int row, int column, const QString &text) { m_cells->set_text(row, column, text); }

void Grid::set_rows(int firstRow, std::shared_ptr<const GridRows> rows)
{
    m_cells->set_block(firstRow, std::move(rows));
}

QString Grid::cell(int row, int column) const { return m_cells->text(row, column); }

void Grid::set_column_width(int column, int pixels) { setColumnWidth(column, pixels); }

void Grid::set_block_font_points(int, int column0, int, int column1, int points)
{
    // A size of 0 or less leaves the size.
    if (points <= 0)
        return;
    change_column_formats(column0, column1, [points](ColumnFormat &f) { f.points = points; });
    update_row_height();
}

void Grid::set_block_font_name(int, int column0, int, int column1, const QString &family)
{
    change_column_formats(column0, column1, [&family](ColumnFormat &f) { f.family = family; });
    update_row_height();
}

void Grid::set_block_alignment(int, int column0, int, int column1, int code)
{
    change_column_formats(column0, column1, [code](ColumnFormat &f) { f.alignmentCode = code; });
}

QFont Grid::cell_font(int, int column) const
{
    const ColumnFormat format = column_format(column);
    QFont font = this->font();
    if (!format.family.isEmpty())
        font.setFamilies({format.family});
    if (format.points > 0)
        font.setPixelSize(pixels_for_points(format.points));
    return font;
}

Qt::Alignment Grid::cell_alignment(int, int column) const
{
    return grid_alignment(column_format(column).alignmentCode);
}

Grid::ColumnFormat Grid::column_format(int column) const
{
    return column >= 0 && column < m_columnFormats.size() ? m_columnFormats.at(column) : ColumnFormat();
}

// Changes the formats of the columns and, when one of them is now different,
// has the cells of those columns drawn again. The pages set the same formats
// at every switch, which then costs nothing however many rows there are.
void Grid::change_column_formats(int column0, int column1,
                                 const std::function<void(ColumnFormat &)> &change)
{
    bool changed = false;
    for (int c = qMax(0, column0); c <= column1; ++c) {
        if (c >= m_columnFormats.size())
            m_columnFormats.resize(c + 1);
        const ColumnFormat before = m_columnFormats.at(c);
        change(m_columnFormats[c]);
        changed = changed || !(m_columnFormats.at(c) == before);
    }
    if (changed)
        m_cells->cells_changed(column0, column1);
}

// Rows grow with the largest font of the grid, so no text is cut.
void Grid::update_row_height()
{
    int height = QFontMetrics(font()).height();
    for (int c = 0; c < m_columnFormats.size(); ++c)
        height = qMax(height, QFontMetrics(cell_font(-1, c)).height());
    // Setting the size visits every row, even when it stays the same.
    if (verticalHeader()->defaultSectionSize() != height + 8)
        verticalHeader()->setDefaultSectionSize(height + 8);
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

std::function<void(const QString &, const QString &)> g_messageBox;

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

} // namespace

void show_message(QWidget *owner, const QString &text, const QString &title)
{
    if (g_messageBox) {
        g_messageBox(text, title);
        return;
    }
    OperatorMessageBox box(owner ? owner->window() : nullptr);
    box.setWindowTitle(title);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

MessageBoxOverride::MessageBoxOverride(std::function<void(const QString &, const QString &)> box)
    : m_previous(std::move(g_messageBox))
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
