#pragma once
// The picture box, and behind it the shared copies of picture bytes, the
// decoded pictures kept for going back, and the decoding thread.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

namespace rt {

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

} // namespace rt
