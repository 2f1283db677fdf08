/*
 * Tests the runtime's control wrappers by driving each one as the program or a user would and
 * checking what it shows, reports or draws. Each slot builds its own control; slots that need real
 * focus and key handling use the Window helper, which shows and activates a window first. Paired
 * _data slots feed rows to the slot of the same name through QFETCH. The picture tests share a
 * decode cache and its counter with every other picture box in the process. For those tests the
 * order of set_picture, grab and decode_count matters.
 */
#include "runtime/controls.h"
#include "support/test_contest.h"

#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <QVBoxLayout>
#include <QtMath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A shown, active window holding one control, so focus and keys behave as on screen.
template <typename Control>
struct Window {
    // The window must stay declared before control: members are built in declaration order, and
    // control is made with the window as its parent, which then deletes it.
    QWidget window;
    Control *control = new Control(&window);
    // A second focusable control, so a test can move the focus away and back again and see a real
    // focus change.
    QWidget *other = nullptr;

    // Lays both controls out, then shows and activates the window, because focus and key events
    // reach a control only in an active window. If activation times out, the test only gets a
    // warning and goes on.
    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(control);
        other = new QLineEdit(&window);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the test window did not become active");
    }
};

// Loose thresholds, because JPEG encoding does not keep pure red or pure blue exactly.
bool is_red(QRgb pixel) { return qRed(pixel) > 200 && qBlue(pixel) < 60; }
bool is_blue(QRgb pixel) { return qBlue(pixel) > 200 && qRed(pixel) < 60; }

// A JPEG whose left half is red and right half blue, to tell scaling from clipping.
QByteArray red_and_blue_jpeg(const QSize &size)
{
    // The picture is filled blue, then its left width/2 columns are painted red: at a width of
    // 160, columns 0 to 79 are red and 80 to 159 are blue.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    QByteArray bytes;
    // The buffer writes straight into bytes, so the encoded JPEG is what the function returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    return bytes;
}

} // namespace

// Each slot ending in _data supplies the rows for the slot of the same name, which QTest runs once
// per row.
class TestControls : public QObject {
    Q_OBJECT
private slots:
    void font_points_give_pixels_at_96_dpi_data();
    void font_points_give_pixels_at_96_dpi();
    void colours_read_back_as_set();
    void label_shows_plain_text_over_what_lies_beneath();
    void text_fitted_to_a_width_data();
    void text_fitted_to_a_width();
    void text_a_fraction_of_a_pixel_too_wide_is_made_smaller();
    void empty_text_fits_even_no_room();
    void fitted_label_follows_its_text_size_and_font();
    void list_box_rows_are_fitted();
    void picture_box_shows_only_pictures_that_decode();
    void picture_box_decodes_identical_bytes_once();
    void picture_box_scales_a_larger_decoding_down_data();
    void picture_box_scales_a_larger_decoding_down();
    void picture_box_fits_the_picture_to_the_box_data();
    void picture_box_fits_the_picture_to_the_box();
    void picture_box_draws_its_own_images_unscaled();
    void edit_box_input_modes_data();
    void edit_box_input_modes();
    void edit_box_buffer_keeps_long_text_and_line_breaks();
    void edit_box_reports_focus_from_another_control();
    void simulated_keys_type_at_the_caret_data();
    void simulated_keys_type_at_the_caret();
    void memo_box_gives_lf_line_breaks();
    void list_box_items_and_selection();
    void grid_block_formats_reach_later_rows();
    void grid_cells_are_read_only_and_bounded();
    void grid_rows_given_as_a_block();
    void buttons_take_the_focus_only_when_allowed();
    void timer_interval_zero_stops();
    void message_box_override_captures_and_restores();
};

// Pixels are points times 96/72, rounded: 30 pt gives 40 px, 24 pt gives 32 px, and 29 pt gives
// 38.67, which rounds to 39.
void TestControls::font_points_give_pixels_at_96_dpi_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("pixels"); // -1: the font is left as it was
    QTest::newRow("30 pt") << 30 << 40;
    QTest::newRow("24 pt") << 24 << 32;
    QTest::newRow("15 pt") << 15 << 20;
    QTest::newRow("29 pt rounds up") << 29 << 39;
    QTest::newRow("0 leaves the font") << 0 << -1;
    QTest::newRow("negative leaves the font") << -3 << -1;
}

// The 12 pt set first gives a known size of 16 px, so the rows with zero or negative points can
// show that the font keeps it. font_points still reads back the value given, even when the font
// was left alone.
void TestControls::font_points_give_pixels_at_96_dpi()
{
    QFETCH(int, points);
    QFETCH(int, pixels);
    rt::Label label;
    rt::set_font_points(&label, 12);
    rt::set_font_points(&label, points);
    QCOMPARE(rt::font_points(&label), points);
    QCOMPARE(label.font().pixelSize(), pixels < 0 ? 16 : pixels);
}

void TestControls::colours_read_back_as_set()
{
    QWidget parent;
    rt::Label label(&parent);
    rt::EditBox edit(&parent);
    rt::ListBox list(&parent);
    rt::GroupBox group(&parent);
    auto *inner = new rt::Button(&group);

    // A label's text colour is its palette's WindowText role, and text_colour reads it back from
    // there.
    rt::set_text_colour(&label, QColor(0, 128, 128));
    QCOMPARE(rt::text_colour(&label), QColor(0, 128, 128));
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0, 128, 128));
    // A label paints a background only with auto-fill on, so setting the colour also turns it on.
    rt::set_background_colour(&label, QColor(211, 242, 236));
    QVERIFY(label.autoFillBackground());
    QCOMPARE(rt::background_colour(&label), QColor(211, 242, 236));

    // Edit boxes and lists paint their text and background on the Base role.
    rt::set_text_colour(&edit, QColor(255, 128, 0));
    rt::set_background_colour(&edit, QColor(255, 255, 255));
    QCOMPARE(edit.palette().color(QPalette::Text), QColor(255, 128, 0));
    QCOMPARE(edit.palette().color(QPalette::Base), QColor(255, 255, 255));
    // For a list, background_colour reads from the Base role that set_background_colour wrote.
    rt::set_background_colour(&list, QColor(181, 223, 247));
    QCOMPARE(list.palette().color(QPalette::Base), QColor(181, 223, 247));
    QCOMPARE(rt::background_colour(&list), QColor(181, 223, 247));

    // A group box's white caption must not turn the buttons inside it white.
    const QColor buttonText = inner->palette().color(QPalette::ButtonText);
    // The inner button's colour was taken before the caption changed, so an equal value shows that
    // the caption colour did not spread to the children.
    rt::set_text_colour(&group, QColor(255, 255, 255));
    QCOMPARE(inner->palette().color(QPalette::ButtonText), buttonText);
}

// Markup stays literal text because the label keeps PlainText. Without auto-fill the label draws
// over whatever lies beneath it. Turning wrapping on keeps the right alignment set before it.
void TestControls::label_shows_plain_text_over_what_lies_beneath()
{
    rt::Label label;
    label.setText(u"<b>x</b>"_s);
    QCOMPARE(label.textFormat(), Qt::PlainText);
    QCOMPARE(label.text(), u"<b>x</b>"_s);
    QVERIFY(!label.autoFillBackground());
    label.set_alignment(rt::Align::Right);
    QVERIFY(label.alignment() & Qt::AlignRight);
    label.set_wraps(true);
    QVERIFY(label.wordWrap());
    QVERIFY(label.alignment() & Qt::AlignRight);
}

// The width is the text's width at its own size times widthPercent, and smallestPercent sets the
// floor the size may shrink to. At 40 px and 70 % the text fits at about 28 px, above the floor of
// 24 px (60 %). At 40 % it would need about 16 px, below that floor, so it is drawn at 24 px and
// cut; with no floor it shrinks whole.
void TestControls::text_fitted_to_a_width_data()
{
    QTest::addColumn<int>("pixels"); // the font's own size
    QTest::addColumn<int>("widthPercent"); // of the text's width in the font's own size
    QTest::addColumn<int>("smallestPercent");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("fits with room: unchanged") << 40 << 150 << 60 << u"own"_s;
    QTest::newRow("fits exactly: unchanged") << 40 << 100 << 60 << u"own"_s;
    QTest::newRow("a little too wide: smaller, whole") << 40 << 90 << 60 << u"smaller"_s;
    QTest::newRow("70 %: smaller, whole") << 40 << 70 << 60 << u"smaller"_s;
    QTest::newRow("40 %: smallest size, cut at the end") << 40 << 40 << 60 << u"cut"_s;
    QTest::newRow("40 % with no smallest size: whole") << 40 << 40 << 0 << u"smaller"_s;
    // 60 % of 32 pixels is 19.2: a text that fits 61 % of its width fits
    // there, although not in 20 pixels, the next whole size.
    QTest::newRow("61 % of 32 px: between whole pixels, whole") << 32 << 61 << 60 << u"between"_s;
    QTest::newRow("59 % of 32 px: 19.2 px, cut at the end") << 32 << 59 << 60 << u"cut"_s;
}

// Outcomes: "own" leaves font, text and scale as given; "smaller" picks a whole pixel size;
// "between" reaches a fractional size through scale; "cut" draws at the floor and ends the text
// with an ellipsis.
void TestControls::text_fitted_to_a_width()
{
    QFETCH(int, pixels);
    QFETCH(int, widthPercent);
    QFETCH(int, smallestPercent);
    QFETCH(QString, outcome);
    const QString text = u"买提艾力·库尔班江"_s;
    QFont font(u"Noto Sans CJK SC"_s);
    font.setBold(true);
    font.setPixelSize(pixels);
    const auto advance = [](const QFont &f, const QString &t) { return QFontMetricsF(f).horizontalAdvance(t); };
    // Rounding up makes the width whole pixels, so at 100 % the room is at least the text's exact
    // width and the text counts as fitting.
    const int width = qCeil(advance(font, text) * widthPercent / 100);

    const rt::FittedText drawn = rt::fit_to_width(text, font, width, smallestPercent);

    // As drawn: in the font given, scaled as given.
    QVERIFY(advance(drawn.font, drawn.text) * drawn.scale <= width);
    QCOMPARE(drawn.font.family(), font.family());
    QCOMPARE(drawn.font.bold(), true);
    const qreal smallest = pixels * smallestPercent / 100.0;
    if (outcome == u"own"_s) {
        QCOMPARE(drawn.font, font);
        QCOMPARE(drawn.text, text);
        QCOMPARE(drawn.scale, 1.0);
    } else if (outcome == u"smaller"_s) {
        QCOMPARE(drawn.text, text);
        QCOMPARE(drawn.scale, 1.0);
        QVERIFY(drawn.font.pixelSize() < pixels);
        QVERIFY(drawn.font.pixelSize() >= smallest);
        // One pixel larger no longer fits, which shows the chosen size is the largest whole size
        // that fits, not just any smaller one.
        QFont larger = drawn.font; // the largest size that fits
        larger.setPixelSize(drawn.font.pixelSize() + 1);
        QVERIFY(advance(larger, text) > width);
    } else if (outcome == u"between"_s) {
        QCOMPARE(drawn.text, text);
        // The font holds 20 px, which alone is too wide, yet its width times scale fits; so scale
        // brings the drawn size down to the floor of 19.2 px.
        QCOMPARE(drawn.font.pixelSize(), qCeil(smallest));
        QVERIFY(advance(drawn.font, text) > width); // the whole size does not fit
        QCOMPARE(rt::drawn_pixels(drawn), smallest);
    } else {
        // At least one character stays before the ellipsis, and the part kept is a start of the
        // original text.
        QCOMPARE(rt::drawn_pixels(drawn), smallest);
        QVERIFY(drawn.text.endsWith(u'…'));
        QVERIFY(drawn.text.size() > 1);
        QVERIFY(text.startsWith(drawn.text.chopped(1)));
    }
}

// Qt's drawing cuts a text whose width in fractions of a pixel exceeds the
// room, however little: such a text does not count as fitting.
void TestControls::text_a_fraction_of_a_pixel_too_wide_is_made_smaller()
{
    const QString text = u"评委4号"_s;
    QFont font(u"Noto Sans CJK SC"_s);
    font.setBold(true);
    font.setPixelSize(36);
    const qreal exact = QFontMetricsF(font).horizontalAdvance(text);
    // Taking the floor of the exact width makes room that is short by under one pixel. For
    // example, an exact width of 251.6 gives a width of 251, which whole-pixel metrics may still
    // call enough.
    const int width = qFloor(exact);
    // The case: in whole pixels the text seems to fit the width.
    QVERIFY(exact > width && QFontMetrics(font).horizontalAdvance(text) <= width);

    // The floor argument is left out, so the default smallest size applies.
    const rt::FittedText drawn = rt::fit_to_width(text, font, width);

    QCOMPARE(drawn.text, text);
    QVERIFY(drawn.font.pixelSize() < 36);
    QVERIFY(QFontMetricsF(drawn.font).horizontalAdvance(text) <= width);
}

// An empty text has nothing to fit, even in a control with no room yet; the
// size guess for a text too wide divides by the text's width.
void TestControls::empty_text_fits_even_no_room()
{
    QFont font(u"Noto Sans CJK SC"_s);
    font.setPixelSize(36);
    // Zero and negative widths both stand for a control with no room yet; for both, the font must
    // come back unchanged.
    for (int width : {0, -1}) {
        const rt::FittedText drawn = rt::fit_to_width(QString(), font, width);
        QCOMPARE(drawn.font, font);
        QVERIFY(drawn.text.isEmpty());
    }
}

// A fitted label whose text fits draws exactly what an unfitted one draws; a
// text too wide, a narrower label and a larger font are fitted anew.
void TestControls::fitted_label_follows_its_text_size_and_font()
{
    // Builds a 150 by 40 centred label at 18 pt (24 px), fitted or not, so two of them can be
    // compared pixel for pixel.
    const auto label = [](bool fits) {
        auto made = std::make_unique<rt::Label>();
        made->setGeometry(0, 0, 150, 40);
        made->set_alignment(rt::Align::Centre);
        rt::set_font_points(made.get(), 18);
        made->setText(u"欧阳明月"_s);
        if (fits)
            made->set_fits_width();
        return made;
    };
    const auto plain = label(false);
    const auto fitted = label(true);
    // For text that fits, the fitted label draws in its own font, and the two grabs must match
    // exactly.
    QCOMPARE(fitted->drawn_text().font, fitted->font());
    QCOMPARE(fitted->grab().toImage(), plain->grab().toImage());

    // The long name is too wide for 150 px at 24 px: the drawn font shrinks while font() keeps 24
    // px, so fitting changes only what is drawn.
    fitted->setText(u"买提艾力·库尔班江"_s);
    plain->setText(fitted->text());
    QCOMPARE(fitted->drawn_text().text, fitted->text());
    QVERIFY(fitted->drawn_text().font.pixelSize() < 24);
    QCOMPARE(fitted->font().pixelSize(), 24); // the label's own size stays
    QVERIFY(fitted->grab().toImage() != plain->grab().toImage());

    fitted->setText(u"欧阳明月"_s);
    // Fitting is worked out again from the current width: 80 px makes the four characters smaller,
    // and going back to 150 px restores 24 px.
    fitted->resize(80, 40);
    QVERIFY(fitted->drawn_text().font.pixelSize() < 24);
    fitted->resize(150, 40);
    QCOMPARE(fitted->drawn_text().font.pixelSize(), 24);
    // 48 pt is 64 px, too large for four characters in 150 px, so the drawn size drops below 64.
    rt::set_font_points(fitted.get(), 48);
    QVERIFY(fitted->drawn_text().font.pixelSize() < 64);

    fitted->set_wraps(true); // a wrapping label breaks its lines instead
    QCOMPARE(fitted->drawn_text().font.pixelSize(), 64);
}

// The list is 90 px wide at 18 pt (24 px): the three-character row fits at its own size and the
// four-character row is drawn smaller.
void TestControls::list_box_rows_are_fitted()
{
    rt::ListBox list;
    list.setGeometry(0, 0, 90, 200);
    list.setFont(QFont(u"Noto Sans CJK SC"_s));
    rt::set_font_points(&list, 18);
    list.add_item(u"林一帆"_s);
    list.add_item(u"欧阳明月"_s);
    list.show(); // a list lays out its rows when shown
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // A row fits when its drawn text, measured in whole pixels, is narrower than the viewport.
    const auto fitsRow = [&list](int row) {
        const rt::FittedText drawn = list.drawn_row(row);
        return QFontMetrics(drawn.font).horizontalAdvance(drawn.text) < list.viewport()->width();
    };
    QCOMPARE(list.drawn_row(0).text, u"林一帆"_s);
    QCOMPARE(list.drawn_row(0).font.pixelSize(), 24);
    QCOMPARE(list.drawn_row(1).text, u"欧阳明月"_s);
    QVERIFY(list.drawn_row(1).font.pixelSize() < 24);
    QVERIFY(fitsRow(0) && fitsRow(1));
    list.resize(200, 200);
    // QTRY waits, because after a resize the rows are laid out again through events, not at once.
    QTRY_COMPARE(list.drawn_row(1).font.pixelSize(), 24);

    // Rows that fit are drawn exactly as Qt's own rows.
    rt::ListBox plain;
    // Giving plain a QStyledItemDelegate replaces the list's own row drawing with Qt's. At the
    // same 200 px geometry both rows fit, so the two grabs must be identical.
    plain.setItemDelegate(new QStyledItemDelegate(&plain));
    plain.setGeometry(list.geometry());
    plain.setFont(list.font());
    for (const QString &text : list.items())
        plain.add_item(text);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QCOMPARE(list.grab().toImage(), plain.grab().toImage());
}

void TestControls::picture_box_shows_only_pictures_that_decode()
{
    // Pixel (10, 5) is the middle of the 20 by 10 box, where a red picture must show.
    rt::PictureBox box;
    box.resize(20, 10);
    QVERIFY(!box.has_picture());
    box.set_picture(test_jpeg(Qt::red));
    QVERIFY(box.has_picture());
    QVERIFY(is_red(box.grab().toImage().pixel(10, 5)));

    // Bad bytes replace the previous picture with none.
    box.set_picture(QByteArray("not a picture at all"));
    // Undecodable bytes leave no picture, and nothing red stays at the middle pixel.
    QVERIFY(!box.has_picture());
    QVERIFY(!is_red(box.grab().toImage().pixel(10, 5)));
    box.set_picture(test_jpeg(Qt::red));
    // Empty bytes clear the box too, and picture_bytes then reads back empty.
    box.set_picture(QByteArray());
    QVERIFY(!box.has_picture());
    QVERIFY(box.picture_bytes().isEmpty());
    QVERIFY(!is_red(box.grab().toImage().pixel(10, 5)));

    // A picture of our own replaces bytes, and bytes replace it.
    box.set_image(QImage(3, 2, QImage::Format_RGB32));
    QVERIFY(box.has_picture());
    box.set_picture(QByteArray("junk"));
    QVERIFY(!box.has_picture());
}

void TestControls::picture_box_decodes_identical_bytes_once()
{
    // Two pictures of the same size in clearly different colours: bytes is mostly blue, other
    // mostly red.
    const QByteArray bytes = test_jpeg(QColor(1, 2, 250), 90, 70);
    const QByteArray other = test_jpeg(QColor(250, 2, 1), 90, 70);
    // Builds a new buffer with the same contents, as reading the file again would, so sharing
    // can't come from passing the same array.
    const auto readAnew = [](const QByteArray &file) { return QByteArray(file.constData(), file.size()); };
    rt::PictureBox operatorCopy;
    rt::PictureBox projectorCopy;
    operatorCopy.resize(45, 35);
    projectorCopy.resize(45, 35);
    // The count is taken before any set_picture, so every increase comes from these boxes.
    const int before = rt::PictureBox::decode_count();
    operatorCopy.set_picture(bytes);
    projectorCopy.set_picture(readAnew(bytes));
    QCOMPARE(rt::PictureBox::decode_count(), before); // nothing decoded until needed
    // Both boxes hold one copy of the bytes.
    QVERIFY(projectorCopy.picture_bytes().isSharedWith(operatorCopy.picture_bytes()));
    (void)operatorCopy.grab();
    (void)projectorCopy.grab();
    // Decoding waits for painting, and the second box reuses the first box's decoding of equal
    // bytes: two grabs add one decode.
    QCOMPARE(rt::PictureBox::decode_count(), before + 1);

    // The same file read again, or shown again after another, is not decoded again.
    operatorCopy.set_picture(readAnew(bytes));
    (void)operatorCopy.grab();
    QCOMPARE(rt::PictureBox::decode_count(), before + 1);
    operatorCopy.set_picture(other);
    QVERIFY(is_red(operatorCopy.grab().toImage().pixel(20, 20)));
    // The red picture needs a decode of its own, giving two in all; going back to the blue bytes
    // is served from the cache, and the count stays at two.
    QCOMPARE(rt::PictureBox::decode_count(), before + 2);
    operatorCopy.set_picture(readAnew(bytes));
    QVERIFY(is_blue(operatorCopy.grab().toImage().pixel(20, 20)));
    QCOMPARE(rt::PictureBox::decode_count(), before + 2);
    QVERIFY(operatorCopy.picture_bytes().isSharedWith(projectorCopy.picture_bytes()));
}

// A decoding made for one box serves another only when the second stretches and the first box is
// at least as large both ways. So 80x60 then 40x30 needs one decode. The pairs 40x30 then 80x60,
// 80x60 then 100x30 (wider), and an unscaled second box each need two.
void TestControls::picture_box_scales_a_larger_decoding_down_data()
{
    QTest::addColumn<QSize>("firstBox");
    QTest::addColumn<QSize>("secondBox");
    QTest::addColumn<bool>("secondUnscaled");
    QTest::addColumn<int>("decodings");
    QTest::newRow("smaller box: scaled from the larger") << QSize(80, 60) << QSize(40, 30) << false << 1;
    QTest::newRow("larger box after a smaller: decoded") << QSize(40, 30) << QSize(80, 60) << false << 2;
    QTest::newRow("wider but lower box: decoded") << QSize(80, 60) << QSize(100, 30) << false << 2;
    QTest::newRow("smaller unscaled box: decoded") << QSize(80, 60) << QSize(40, 30) << true << 2;
}

void TestControls::picture_box_scales_a_larger_decoding_down()
{
    QFETCH(QSize, firstBox);
    QFETCH(QSize, secondBox);
    QFETCH(bool, secondUnscaled);
    QFETCH(int, decodings);
    // Decoded pictures are kept for the whole process: each row has a picture
    // of its own, so that no earlier row's decoding serves it.
    static int row = 0;
    // The static counter gives each row its own width (160, 161, …), so its bytes differ from
    // every earlier row's and no kept decoding can serve it.
    const QByteArray bytes = red_and_blue_jpeg(QSize(160 + row++, 120));
    rt::PictureBox first;
    rt::PictureBox second;
    first.resize(firstBox);
    second.resize(secondBox);
    second.set_fit(secondUnscaled ? rt::PictureBox::Fit::Unscaled : rt::PictureBox::Fit::Stretch);
    first.set_picture(bytes);
    second.set_picture(bytes);
    // The count is read after both set_picture calls and before painting, so only the decodings
    // made by the two grabs are counted.
    const int before = rt::PictureBox::decode_count();
    (void)first.grab();
    const QImage shot = second.grab().toImage();
    QCOMPARE(rt::PictureBox::decode_count(), before + decodings);
    QCOMPARE(second.picture().size(), secondUnscaled ? QSize(40, 30) : secondBox);
    QVERIFY(is_red(shot.pixel(secondBox.width() / 16, secondBox.height() / 4)));
    // Unscaled, the 40 by 30 box shows the picture's top-left corner, which lies wholly in the red
    // left half, so no blue shows at 7/8 of the width.
    QCOMPARE(is_blue(shot.pixel(secondBox.width() * 7 / 8, secondBox.height() / 4)), !secondUnscaled);
}

// Stretch decodes or enlarges the picture to the box size. Unscaled keeps its own size and is cut
// to the box. For 16x16 in a 64x48 box, 7/8 of the width is column 56, outside the picture, so it
// is not blue there.
void TestControls::picture_box_fits_the_picture_to_the_box_data()
{
    QTest::addColumn<bool>("unscaled");
    QTest::addColumn<QSize>("pictureSize"); // left half red, right half blue
    QTest::addColumn<QSize>("boxSize");
    QTest::addColumn<QSize>("shownSize");
    QTest::addColumn<bool>("rightIsBlue"); // at 7/8 of the box's width
    QTest::newRow("stretch: camera-size picture decoded small")
        << false << QSize(1600, 1200) << QSize(40, 30) << QSize(40, 30) << true;
    QTest::newRow("stretch: small picture enlarged")
        << false << QSize(16, 16) << QSize(64, 48) << QSize(64, 48) << true;
    QTest::newRow("unscaled: large picture clipped to its top-left")
        << true << QSize(1600, 1200) << QSize(40, 30) << QSize(40, 30) << false;
    QTest::newRow("unscaled: small picture at its own size")
        << true << QSize(16, 16) << QSize(64, 48) << QSize(16, 16) << false;
}

// The red pixel is checked at 1/16 of the box width: column 4 in a 64 px box, inside the left half
// of even a 16 px picture.
void TestControls::picture_box_fits_the_picture_to_the_box()
{
    QFETCH(bool, unscaled);
    QFETCH(QSize, pictureSize);
    QFETCH(QSize, boxSize);
    QFETCH(QSize, shownSize);
    QFETCH(bool, rightIsBlue);
    rt::PictureBox box;
    box.resize(boxSize);
    box.set_fit(unscaled ? rt::PictureBox::Fit::Unscaled : rt::PictureBox::Fit::Stretch);
    box.set_picture(red_and_blue_jpeg(pictureSize));
    QCOMPARE(box.picture().size(), shownSize);
    const QImage shot = box.grab().toImage();
    QVERIFY(is_red(shot.pixel(boxSize.width() / 16, boxSize.height() / 4)));
    QCOMPARE(is_blue(shot.pixel(boxSize.width() * 7 / 8, boxSize.height() / 4)), rightIsBlue);
}

// An image set directly is drawn at its own 10 by 10 size in the box's corner: (5, 5) is blue and
// (35, 35) is not.
void TestControls::picture_box_draws_its_own_images_unscaled()
{
    QImage small(10, 10, QImage::Format_RGB32);
    small.fill(Qt::blue);
    rt::PictureBox box;
    box.resize(40, 40);
    box.set_image(small);
    const QImage shot = box.grab().toImage();
    QVERIFY(is_blue(shot.pixel(5, 5)));
    QVERIFY(!is_blue(shot.pixel(35, 35)));
}

// Decimal mode accepts only digits and one point, so the second point, signs, "e" and commas are
// dropped. Short-integer mode keeps -32768 to 32767 and one leading sign. Typing "32768" keeps
// "3276", because the last 8 would exceed the range.
void TestControls::edit_box_input_modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    const int decimal = int(rt::EditBox::InputMode::DecimalNumber);
    const int shortInt = int(rt::EditBox::InputMode::ShortInteger);
    QTest::newRow("decimal: a score") << decimal << u"9.5"_s << u"9.5"_s;
    QTest::newRow("decimal: one point only") << decimal << u"9..5.1"_s << u"9.51"_s;
    QTest::newRow("decimal: no sign") << decimal << u"-+8"_s << u"8"_s;
    QTest::newRow("decimal: no exponent") << decimal << u"1e5"_s << u"15"_s;
    QTest::newRow("decimal: no comma") << decimal << u"9,5"_s << u"95"_s;
    QTest::newRow("decimal: lone point") << decimal << u"."_s << u"."_s;
    QTest::newRow("short: digits") << shortInt << u"40"_s << u"40"_s;
    QTest::newRow("short: lowest") << shortInt << u"-32768"_s << u"-32768"_s;
    QTest::newRow("short: past the highest") << shortInt << u"32768"_s << u"3276"_s;
    QTest::newRow("short: no letters or points") << shortInt << u"1a2.3"_s << u"123"_s;
    QTest::newRow("short: one sign in front") << shortInt << u"--5-"_s << u"-5"_s;
    QTest::newRow("any: everything") << int(rt::EditBox::InputMode::Any) << u"-1e5,x"_s << u"-1e5,x"_s;
}

// Setting ShortInteger before the row's mode checks that a new mode replaces the earlier one. For
// example, the Any row must accept letters. keyClicks types one character at a time, so each is
// judged against the text before it.
void TestControls::edit_box_input_modes()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    Window<rt::EditBox> w;
    w.control->set_input_mode(rt::EditBox::InputMode::ShortInteger);
    w.control->set_input_mode(rt::EditBox::InputMode(mode));
    w.control->setFocus();
    QTest::keyClicks(w.control, typed);
    QCOMPARE(w.control->text(), result);
}

void TestControls::edit_box_buffer_keeps_long_text_and_line_breaks()
{
    rt::EditBox buffer;
    QSignalSpy changed(&buffer, &QLineEdit::textChanged);
    // Each line holds 13 characters, so one copy is 26000 characters and the final text is over
    // 52000.
    const QString lines = u"12#周小禾#销售部#\r\n"_s.repeated(2000);
    buffer.setText(lines);
    buffer.append_text(lines);
    buffer.append_text(u"13#陈  晖#市场部#"_s);
    // Well past Qt's default limit of 32767 characters.
    QCOMPARE(buffer.text(), lines + lines + u"13#陈  晖#市场部#"_s);
    // setText and each append_text emit textChanged once: three calls, three signals.
    QCOMPARE(changed.count(), 3);
}

void TestControls::edit_box_reports_focus_from_another_control()
{
    Window<rt::EditBox> w;
    w.other->setFocus();
    // got_focus fires only when the focus arrives from another control.
    QSignalSpy gotFocus(w.control, &rt::EditBox::got_focus);
    w.control->setFocus();
    QCOMPARE(gotFocus.count(), 1);
    w.control->setFocus(); // already there: no event
    QCOMPARE(gotFocus.count(), 1);
    w.other->setFocus();
    w.control->setFocus();
    QCOMPARE(gotFocus.count(), 2);
}

// Keys are given as codes, and each row's result shows what that code does: a digit code types at
// the caret or over a selection, a backspace code deletes, and any other code leaves the text
// alone.
void TestControls::simulated_keys_type_at_the_caret_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("result");
    QTest::newRow("digit at the end") << u"9"_s << 1 << 0 << 0x35 << u"95"_s;
    QTest::newRow("digit inside") << u"95"_s << 1 << 0 << 0x30 << u"905"_s;
    QTest::newRow("digit replaces a selection") << u"9.5"_s << 0 << 3 << 0x38 << u"8"_s;
    QTest::newRow("backspace at the end") << u"9.5"_s << 3 << 0 << 0x08 << u"9."_s;
    QTest::newRow("backspace inside") << u"95"_s << 1 << 0 << 0x08 << u"5"_s;
    QTest::newRow("backspace deletes a selection") << u"9.75"_s << 1 << 2 << 0x08 << u"95"_s;
    QTest::newRow("backspace on an empty box") << u""_s << 0 << 0 << 0x08 << u""_s;
    QTest::newRow("unknown key does nothing") << u"9"_s << 1 << 0 << 0x41 << u"9"_s;
}

void TestControls::simulated_keys_type_at_the_caret()
{
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(int, selectionLength);
    QFETCH(int, key);
    QFETCH(QString, result);
    Window<rt::EditBox> w;
    w.control->set_input_mode(rt::EditBox::InputMode::DecimalNumber);
    w.control->setText(start);
    w.control->setFocus();
    w.control->setSelection(caret, selectionLength);
    // The caret is set only when there is no selection, because setCursorPosition would drop a
    // selection just made.
    if (!selectionLength)
        w.control->setCursorPosition(caret);
    QSignalSpy changed(w.control, &QLineEdit::textChanged);
    // The key is sent to the window, not the edit box, and must still reach the box that has the
    // focus.
    rt::simulate_key_press(&w.window, key);
    QCOMPARE(w.control->text(), result);
    // A key that changes nothing, such as backspace in an empty box, must not emit textChanged.
    QCOMPARE(changed.count(), result == start ? 0 : 1);
}

void TestControls::memo_box_gives_lf_line_breaks()
{
    // Both scroll bars are off by default; only the vertical one can be turned on.
    rt::MemoBox memo;
    QCOMPARE(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // CRLF pairs come back as LF alone, while the non-breaking spaces inside a name are kept as
    // they are.
    memo.set_text(u"1#林一帆\r\n2#陈\u00a0\u00a0晖\r\n"_s);
    QCOMPARE(memo.text(), u"1#林一帆\n2#陈\u00a0\u00a0晖\n"_s);
    memo.set_vertical_scroll_bar(true);
    QCOMPARE(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

void TestControls::list_box_items_and_selection()
{
    rt::ListBox list;
    QCOMPARE(list.selection(), -1);
    // add_item returns the new item's index, and adding items leaves the selection at -1.
    QCOMPARE(list.add_item(u"9"_s), 0);
    QCOMPARE(list.add_item(u"9.5"_s), 1);
    QCOMPARE(list.add_item(u"8"_s), 2);
    QCOMPARE(list.selection(), -1);
    list.set_selection(2);
    QCOMPARE(list.selection(), 2);
    list.set_selection(1);
    QCOMPARE(list.selection(), 1);

    list.delete_item(0);
    QCOMPARE(list.items(), (QStringList{u"9.5"_s, u"8"_s}));
    // Deleting at an index past the end, or at -1, changes nothing, and item_text past the end
    // gives an empty text.
    list.delete_item(7); // nothing there: nothing happens
    list.delete_item(-1);
    QCOMPARE(list.item_count(), 2);
    QCOMPARE(list.item_text(1), u"8"_s);
    QCOMPARE(list.item_text(2), QString());

    list.set_selection(-1);
    QCOMPARE(list.selection(), -1);
    // An index past the end leaves no selection: -1, not the previous value.
    list.set_selection(9);
    QCOMPARE(list.selection(), -1);
    list.clear_items();
    QCOMPARE(list.item_count(), 0);
    QCOMPARE(list.selection(), -1);
}

void TestControls::grid_block_formats_reach_later_rows()
{
    rt::Grid grid;
    grid.set_row_count(1);
    grid.set_column_count(4);
    // Set over the rows that exist (and one past them), before rows are added.
    grid.set_block_font_points(0, 0, 1, 3, 14);
    grid.set_row_count(6);
    grid.set_block_font_name(0, 0, 5, 3, u"微软雅黑"_s);
    // In these checks, alignment code 2 reads back as AlignCenter and code 1 as right alignment.
    grid.set_block_alignment(0, 0, 5, 3, 2);
    grid.set_row_count(9);
    grid.set_cell(8, 2, u"研发部"_s);

    for (int row : {0, 3, 8}) {
        for (int column = 0; column < 4; ++column) {
            QCOMPARE(grid.cell_font(row, column).pixelSize(), 19);
            QCOMPARE(grid.cell_font(row, column).family(), u"微软雅黑"_s);
            QCOMPARE(grid.cell_alignment(row, column), Qt::AlignCenter);
        }
    }
    // A size of 0 leaves the size.
    grid.set_block_font_points(0, 0, 9, 3, 0);
    QCOMPARE(grid.cell_font(4, 1).pixelSize(), 19);
    // The block covers column 3 only, so column 2 keeps its centring.
    grid.set_block_alignment(0, 3, 9, 3, 1);
    QVERIFY(grid.cell_alignment(2, 3) & Qt::AlignRight);
    QCOMPARE(grid.cell_alignment(2, 2), Qt::AlignCenter);
}

void TestControls::grid_cells_are_read_only_and_bounded()
{
    // Writes outside the grid are dropped and reads there give an empty text; cells can't be
    // edited, and the row header is hidden.
    rt::Grid grid;
    grid.set_row_count(2);
    grid.set_column_count(2);
    grid.set_cell(1, 1, u"9.17"_s);
    grid.set_cell(5, 5, u"nowhere"_s); // outside: ignored
    QCOMPARE(grid.cell(1, 1), u"9.17"_s);
    QCOMPARE(grid.cell(5, 5), QString());
    QCOMPARE(grid.cell(0, 0), QString());
    QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(grid.verticalHeader()->isHidden());
    grid.set_column_width(1, 135);
    QCOMPARE(grid.columnWidth(1), 135);
    grid.set_row_count(0);
    QCOMPARE(grid.row_count(), 0);
}

namespace {

// Rows whose cells name their place, counting the texts asked for.
class NamedRows : public rt::GridRows {
public:
    // Supplies each cell's text on request; asked counts the requests and is mutable because
    // text() is const.
    explicit NamedRows(int rows) : m_rows(rows) {}
    int row_count() const override { return m_rows; }
    QString text(int row, int column) const override
    {
        ++asked;
        return QString::number(row) + u':' + QString::number(column);
    }
    mutable int asked = 0;
private:
    int m_rows;
};

} // namespace

void TestControls::grid_rows_given_as_a_block()
{
    rt::Grid grid;
    grid.set_row_count(6);
    grid.set_column_count(2);
    grid.set_cell(0, 0, u"名次"_s);
    grid.set_cell(3, 1, u"old"_s);
    auto rows = std::make_shared<NamedRows>(10);
    // The block starts at grid row 1, so grid row r shows block row r-1: row 3 shows "2:1". Its
    // ten rows reach past the grid's six, and only those within the grid are shown.
    grid.set_rows(1, rows);
    QCOMPARE(rows->asked, 0); // nothing is asked before it is shown or read

    QCOMPARE(grid.cell(0, 0), u"名次"_s);
    QCOMPARE(grid.cell(1, 0), u"0:0"_s);
    QCOMPARE(grid.cell(3, 1), u"2:1"_s); // the block replaced the written cell
    QCOMPARE(grid.cell(5, 1), u"4:1"_s);
    // A cell written after the block covers it, and reads back instead of the block's text.
    grid.set_cell(2, 0, u"new"_s);
    QCOMPARE(grid.cell(2, 0), u"new"_s);
    // The item model reads through the same rows as cell(): grid row 4 is block row 3.
    QCOMPARE(grid.model()->data(grid.model()->index(4, 1)).toString(), u"3:1"_s);

    // Rows and columns cut off stay empty when the grid grows again.
    grid.set_row_count(3);
    grid.set_row_count(8);
    QCOMPARE(grid.cell(2, 1), u"1:1"_s);
    QCOMPARE(grid.cell(3, 1), QString());
    QCOMPARE(grid.cell(2, 0), u"new"_s);
    // Removing column 1 and adding it back leaves it empty, while column 0 still shows the block.
    grid.set_column_count(1);
    grid.set_column_count(2);
    QCOMPARE(grid.cell(1, 0), u"0:0"_s);
    QCOMPARE(grid.cell(1, 1), QString());
}

void TestControls::buttons_take_the_focus_only_when_allowed()
{
    Window<rt::EditBox> w;
    auto *focusable = new rt::Button(&w.window);
    auto *keypadKey = new rt::Button(&w.window);
    // A keypad key must leave the focus in the edit box it types into.
    keypadKey->set_takes_focus(false);
    focusable->show();
    keypadKey->show();

    w.control->setFocus();
    QTest::mouseClick(keypadKey, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w.control);
    // Pressing it from code also keeps the focus where it was.
    keypadKey->click();
    QCOMPARE(QApplication::focusWidget(), w.control);

    // Pressed by the program, a focusable button takes the focus like a mouse click.
    focusable->click();
    QCOMPARE(QApplication::focusWidget(), focusable);
}

// interval_ms reads 0 whenever the timer stands; a positive interval starts it, and zero or a
// negative one stops it.
void TestControls::timer_interval_zero_stops()
{
    rt::Timer timer;
    QCOMPARE(timer.interval_ms(), 0);
    timer.set_interval_ms(1000);
    QVERIFY(timer.isActive());
    QCOMPARE(timer.interval_ms(), 1000);
    timer.set_interval_ms(0);
    QVERIFY(!timer.isActive());
    QCOMPARE(timer.interval_ms(), 0);
    timer.set_interval_ms(-5);
    QVERIFY(!timer.isActive());
}

void TestControls::message_box_override_captures_and_restores()
{
    QStringList outer;
    QStringList inner;
    // Each override receives text, title and buttons, and records title followed by text.
    rt::MessageBoxOverride first([&](const QString &text, const QString &title, rt::MessageButtons) {
        outer << title + text;
        return false;
    });
    {
        // The newest override catches messages while it lives; once it goes out of scope, messages
        // reach the outer one again.
        rt::MessageBoxOverride second([&](const QString &text, const QString &title, rt::MessageButtons) {
            inner << title + text;
            return false;
        });
        rt::show_message(nullptr, u"某一行录入有错误，请仔细检查！"_s, u"错误"_s);
    }
    rt::show_message(nullptr, u"b"_s, u"a"_s);
    QCOMPARE(inner, QStringList{u"错误某一行录入有错误，请仔细检查！"_s});
    QCOMPARE(outer, QStringList{u"ab"_s});
}

// QTEST_MAIN makes the application and runs every slot in turn; the moc include is needed because
// Q_OBJECT classes are declared in this .cpp file.
QTEST_MAIN(TestControls)
#include "test_controls.moc"
