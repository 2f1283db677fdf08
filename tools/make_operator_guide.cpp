// Builds the operator's guide: a Markdown text (UTF-8) set as an A4 PDF in
// the Noto CJK fonts, which the PDF embeds (the glyphs used), so that the
// guide reads on a machine without those fonts. The first page lists the
// sections with the pages they begin on; every page bears its number.
//
//   make_operator_guide <source.md> <output.pdf>
//
// It needs a platform for the fonts; the build runs it with
// QT_QPA_PLATFORM=offscreen.
#include "runtime/files.h"
#include "runtime/text.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// A font the fonts-noto-cjk package installs; another family standing in for
// it could lack glyphs or come without outlines to embed.
const QString text_family = u"Noto Sans CJK SC"_s;
const QString code_family = u"Noto Sans Mono CJK SC"_s;
constexpr int text_points = 11;

bool font_installed(const QString &family)
{
    return QFontDatabase::families().contains(family);
}

// Text in one of the guide's fonts, set without shaping. Noto CJK's rules for
// Latin text draw a digit after a Latin letter ("X11", "UTF-8", "Qt 6") with a
// glyph that its character map does not list, and Qt's PDF writer names each
// glyph in the text layer only through that map: those digits would show on
// the page but be missing when the guide is searched or copied. Unshaped,
// every glyph is the one the map gives its character; Chinese and the
// guide's Latin words need no shaping.
QTextCharFormat guide_format(const QString &family)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontStyleStrategy(QFont::PreferNoShaping);
    return format;
}

bool is_code_block(const QTextBlock &block)
{
    return block.blockFormat().hasProperty(QTextFormat::BlockCodeFence);
}

// The Markdown reader sets code in the system's fixed font, which need not
// hold Chinese glyphs: every fragment gets one of the two guide fonts.
void use_guide_fonts(QTextDocument &document)
{
    const QTextCharFormat text = guide_format(text_family);
    const QTextCharFormat code = guide_format(code_family);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            QTextCursor cursor(&document);
            cursor.setPosition(piece.position());
            cursor.setPosition(piece.position() + piece.length(), QTextCursor::KeepAnchor);
            const bool isCode = is_code_block(block) || piece.charFormat().fontFixedPitch();
            cursor.mergeCharFormat(isCode ? code : text);
        }
    }
}

// Room above each section, so that a heading stands apart from the text
// before it; and code lines that break at the page's edge instead of running
// off it.
void space_blocks(QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        const int level = format.headingLevel();
        if (level == 2 || level == 3)
            format.setTopMargin(level == 2 ? 18 : 10);
        if (is_code_block(block))
            format.setNonBreakableLines(false);
        QTextCursor(block).setBlockFormat(format);
    }
}

// One ruled grid instead of Qt's default double lines around every cell.
void rule_tables(QTextDocument &document)
{
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            QTextTableFormat format = table->format();
            format.setBorderCollapse(true);
            format.setCellPadding(3);
            table->setFormat(format);
        }
    }
}

bool is_radical(uint c)
{
    return c >= 0x2E80 && c <= 0x2FDF; // CJK Radicals Supplement and Kangxi Radicals
}

quint32 glyph_of(const QRawFont &font, char16_t c)
{
    return font.glyphIndexesForString(QString(QChar(c))).value(0);
}

// The ideographs of `text` by the glyph that draws them in the text font.
QHash<quint32, char16_t> ideographs_by_glyph(const QString &text, const QRawFont &font)
{
    QHash<quint32, char16_t> ideographs;
    for (const QChar c : text) {
        if (c.unicode() >= 0x3400 && !c.isSurrogate()) {
            if (const quint32 glyph = glyph_of(font, c.unicode()))
                ideographs.insert(glyph, c.unicode());
        }
    }
    return ideographs;
}

// Qt's PDF writer names each glyph in the text layer (the ToUnicode maps of
// the fonts) by the lowest code point that the font maps to it. Noto CJK
// draws many ideographs with the glyph of a radical (一 and ⼀, 比 and ⽐), so
// searching or copying the guide would give radicals that look alike but are
// other characters, and a search for 比赛 would find nothing. Each radical
// there is named again by the ideograph of the guide's text that shares its
// glyph.
class TextLayerNames {
public:
    explicit TextLayerNames(const QString &text)
        : m_font(QRawFont::fromFont(QFont(text_family))), m_ideographs(ideographs_by_glyph(text, m_font))
    {
    }

    // The writer names a run of glyphs as "<first> <last> [<name> ...]"
    // between "beginbfrange" and "endbfrange"; only those lists of names
    // change. A name is four hex digits either way, so no offset of the PDF
    // moves.
    void rename_radicals(QByteArray &pdf) const
    {
        for (qsizetype begin = pdf.indexOf("beginbfrange"); begin >= 0;
             begin = pdf.indexOf("beginbfrange", begin + 1)) {
            const qsizetype end = pdf.indexOf("endbfrange", begin);
            for (qsizetype open = pdf.indexOf('[', begin); open >= 0 && open < end;
                 open = pdf.indexOf('[', open + 1))
                rename_in_list(pdf, open, pdf.indexOf(']', open));
        }
    }

private:
    void rename_in_list(QByteArray &pdf, qsizetype open, qsizetype close) const
    {
        for (qsizetype name = pdf.indexOf('<', open); name >= 0 && name < close;
             name = pdf.indexOf('<', name + 1)) {
            bool ok = false;
            const uint code = pdf.mid(name + 1, 4).toUInt(&ok, 16);
            if (!ok || !is_radical(code))
                continue;
            const auto ideograph = m_ideographs.constFind(glyph_of(m_font, char16_t(code)));
            if (ideograph != m_ideographs.cend())
                pdf.replace(name + 1, 4, QByteArray::number(*ideograph, 16).toUpper());
        }
    }

    QRawFont m_font;
    QHash<quint32, char16_t> m_ideographs;
};

// The document laid out on A4 pages.
QByteArray pdf_bytes(QTextDocument &document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
    writer.setCreator(u"澜栖比赛打分系统"_s);
    // print() keeps a margin of 2 cm around the text and numbers the pages
    // in it; the writer adds none of its own.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    document.print(&writer); // the PDF is complete when print() ends its painting
    return buffer.data();
}

int fail(const QString &message)
{
    std::fprintf(stderr, "make_operator_guide: %s\n", qUtf8Printable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return fail(u"usage: make_operator_guide <source.md> <output.pdf>"_s);
    for (const QString &family : {text_family, code_family}) {
        if (!font_installed(family))
            return fail(u"the font \"%1\" is missing (Debian package fonts-noto-cjk)"_s.arg(family));
    }

    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly))
        return fail(u"cannot read "_s + args[1]);
    QTextDocument document;
    document.setDefaultFont(QFont(text_family, text_points));
    document.setMarkdown(QString::fromUtf8(source.readAll()));
    use_guide_fonts(document);
    space_blocks(document);
    rule_tables(document);
    // The first heading names the document in the PDF's properties.
    document.setMetaInformation(QTextDocument::DocumentTitle, document.begin().text());

    QByteArray pdf = pdf_bytes(document);
    TextLayerNames(document.toPlainText()).rename_radicals(pdf);
    if (!rt::write_file_bytes(args[2], pdf))
        return fail(u"cannot write "_s + args[2]);
    return 0;
}
