#include "runtime/picture_box.h"

#include <QApplication>
#include <QBuffer>
#include <QCache>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>

namespace rt {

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

} // namespace rt
