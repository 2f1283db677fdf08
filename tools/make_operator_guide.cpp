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
#include <QFontMetricsF>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QSet>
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

quint32 glyph_of(const QRawFont &font, char16_t c)
{
    return font.glyphIndexesForString(QString(QChar(c))).value(0);
}

// The characters of `text` by the glyph that draws them in the text font.
QHash<quint32, char16_t> characters_by_glyph(const QString &text, const QRawFont &font)
{
    QHash<quint32, char16_t> characters;
    for (const QChar c : text) {
        if (c.isSurrogate())
            continue;
        if (const quint32 glyph = glyph_of(font, c.unicode()))
            characters.insert(glyph, c.unicode());
    }
    return characters;
}

// Qt's PDF writer names each glyph in the text layer (the ToUnicode maps of
// the fonts) by the lowest code point that the font maps to it. Noto CJK
// draws many characters with a glyph that it also maps to a lower code point:
// ideographs with the glyph of a radical that looks the same (一 and ⼀, 比
// and ⽐), the brackets 〈 and 〉 with those of U+2329 and U+232A. Searching or
// copying the guide would give those other characters, and a search for 比赛
// would find nothing. Each name that is no character of the guide's text is
// named again by the character of the text that shares its glyph.
class TextLayerNames {
public:
    explicit TextLayerNames(const QString &text)
        : m_font(QRawFont::fromFont(QFont(text_family))), m_characters(characters_by_glyph(text, m_font))
    {
        for (const QChar c : text)
            m_textCharacters.insert(c.unicode());
    }

    // The writer names a run of glyphs as "<first> <last> [<name> ...]"
    // between "beginbfrange" and "endbfrange"; only those lists of names
    // change. A name is four hex digits either way, so no offset of the PDF
    // moves.
    void rename_aliases(QByteArray &pdf) const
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
            const auto code = char16_t(pdf.mid(name + 1, 4).toUShort(&ok, 16));
            if (!ok || m_textCharacters.contains(code))
                continue;
            const auto character = m_characters.constFind(glyph_of(m_font, code));
            if (character != m_characters.cend())
                pdf.replace(name + 1, 4, QByteArray::number(*character, 16).rightJustified(4, '0').toUpper());
        }
    }

    QRawFont m_font;
    QHash<quint32, char16_t> m_characters;
    QSet<char16_t> m_textCharacters;
};

// ---------------------------------------------------------------- pages

// The layout measures in pixels of 96 to the inch, which the application is
// told the screen has, whatever the machine; the PDF writer paints them at
// its own resolution. A page is A4 with a margin of 2 cm; the body inside the
// margin is the layout's page.
constexpr qreal layout_dpi = 96;
constexpr qreal millimetre = layout_dpi / 25.4;
constexpr qreal page_margin = 20 * millimetre;
const QSizeF body_size(210 * millimetre - 2 * page_margin, 297 * millimetre - 2 * page_margin);

// A section of the guide for the contents: its heading and the titles of
// its parts.
struct Section {
    QTextBlock heading;
    QStringList parts;
};

QList<Section> sections_of(const QTextDocument &document)
{
    QList<Section> sections;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 2)
            sections.append({block, {}});
        else if (level == 3 && !sections.isEmpty())
            sections.last().parts << block.text();
    }
    return sections;
}

// The page (from 1) on which line `line` of the block stands. The layout lays
// the pages one below the other, each as high as the body, and puts a line
// that goes over to the next page at its top, give or take a rounding: the
// middle of the line tells the page.
int page_of(const QTextDocument &document, const QTextBlock &block, int line = 0)
{
    const QTextLayout *lines = block.layout();
    const qreal middle = line < lines->lineCount() ? lines->lineAt(line).rect().center().y() : 0;
    const qreal top = document.documentLayout()->blockBoundingRect(block).top();
    return int((top + middle) / body_size.height()) + 1;
}

// Setting the page size lays the whole document out anew. After a change of
// format Qt lays out again only part of a paged document and can leave later
// blocks without lines, so every measuring follows a whole new layout.
void lay_out_anew(QTextDocument &document)
{
    document.setPageSize(body_size);
}

void break_page_before(const QTextBlock &block)
{
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(block).setBlockFormat(format);
}

// The titles of a section's parts in lines no wider than `width`, a title
// never broken over two lines (a line break would otherwise fall anywhere
// between two ideographs).
QString lines_of_whole_titles(const QStringList &titles, const QFont &font, qreal width)
{
    const QFontMetricsF metrics(font);
    QStringList lines;
    for (const QString &title : titles) {
        const QString longer = lines.isEmpty() ? QString() : lines.last() + u"　"_s + title;
        if (!lines.isEmpty() && metrics.horizontalAdvance(longer) <= width)
            lines.last() = longer;
        else
            lines << title;
    }
    return lines.join(QChar::LineSeparator);
}

// The contents: a title and one row per section, its heading with the titles
// of its parts below and, in the right column, the page it begins on (written
// once the pages are known). It stands after the opening text, and the first
// section begins a new page.
QTextTable *insert_contents(QTextDocument &document, const QList<Section> &sections)
{
    const QTextBlock firstSection = sections.first().heading;
    QTextCursor cursor(firstSection.previous());
    cursor.movePosition(QTextCursor::EndOfBlock);
    QTextBlockFormat titleBlock;
    titleBlock.setTopMargin(18);
    titleBlock.setBottomMargin(6);
    QTextCharFormat title = guide_format(text_family);
    title.setFontWeight(QFont::Bold);
    title.setFontPointSize(14);
    cursor.insertBlock(titleBlock, title);
    cursor.insertText(u"目录"_s);

    QTextTableFormat format;
    format.setBorder(0);
    format.setCellPadding(2);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 92),
                                      QTextLength(QTextLength::PercentageLength, 8)});
    QTextTable *contents = cursor.insertTable(int(sections.size()), 2, format);
    const QTextCharFormat text = guide_format(text_family);
    QTextCharFormat parts = text;
    parts.setFontPointSize(9);
    QTextBlockFormat partsBlock;
    partsBlock.setLeftMargin(24);
    // The first column's room for the titles, a little short of it so that a
    // rounding of the layout cannot break a title after all.
    const qreal partsWidth = body_size.width() * 0.92 - 2 * format.cellPadding() - partsBlock.leftMargin() - 8;
    QTextBlockFormat pageBlock;
    pageBlock.setAlignment(Qt::AlignRight);
    for (int row = 0; row < sections.size(); ++row) {
        QTextCursor entry = contents->cellAt(row, 0).firstCursorPosition();
        entry.insertText(sections[row].heading.text(), text);
        if (!sections[row].parts.isEmpty()) {
            entry.insertBlock(partsBlock, parts);
            entry.insertText(lines_of_whole_titles(sections[row].parts, parts.font(), partsWidth));
        }
        QTextCursor page = contents->cellAt(row, 1).firstCursorPosition();
        page.setBlockFormat(pageBlock);
        page.setCharFormat(text);
    }
    break_page_before(firstSection);
    return contents;
}

bool in_body_text(const QTextDocument &document, const QTextBlock &block)
{
    return document.frameAt(block.position()) == document.rootFrame();
}

bool is_heading(const QTextBlock &block)
{
    return block.isValid() && block.blockFormat().headingLevel() > 0;
}

bool begins_page(const QTextBlock &block)
{
    return block.blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore;
}

// Whether the block runs on from one page to the next, or is a heading whose
// text begins on the next page.
bool breaks_badly(const QTextDocument &document, const QTextBlock &block)
{
    const int page = page_of(document, block);
    if (is_heading(block) && block.next().isValid() && page_of(document, block.next()) > page)
        return true;
    return page_of(document, block, block.layout()->lineCount() - 1) > page;
}

// Moves the first block of the body text that breaks badly to the next page,
// whole and with the headings right above it. A paragraph that runs on to
// the next page would also put lines of one page into the other's text layer:
// Qt draws the line before a page's first line as well, hidden by the clip
// but there for searching and copying. The blocks before the one moved stay
// where they are, so one pass from the top settles the pages; each move
// changes the pages after it, so it moves one block at a time and gives
// whether it moved one. (A table keeps each row on one page itself.)
bool move_a_block_that_breaks_badly(QTextDocument &document)
{
    lay_out_anew(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!in_body_text(document, block) || begins_page(block) || !breaks_badly(document, block))
            continue;
        QTextBlock first = block;
        while (is_heading(first.previous()) && !begins_page(first))
            first = first.previous();
        if (!begins_page(first)) {
            break_page_before(first);
            return true;
        }
    }
    return false;
}

// Gives whether a page number of the contents changed.
bool write_page_numbers(QTextDocument &document, QTextTable *contents, const QList<Section> &sections)
{
    lay_out_anew(document);
    QStringList pages;
    for (const Section &section : sections)
        pages << rt::integer_text(page_of(document, section.heading));
    bool changed = false;
    for (int row = 0; row < sections.size(); ++row) {
        QTextCursor cell = contents->cellAt(row, 1).firstCursorPosition();
        cell.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        if (cell.selectedText() != pages[row]) {
            cell.insertText(pages[row]);
            changed = true;
        }
    }
    return changed;
}

// Lays the document out on pages with the contents on the first page. The
// contents' numbers and the blocks moved to the next page change the layout,
// so it is laid out again until neither changes. Gives false when the
// contents would not fit on the first page.
bool lay_out_pages(QTextDocument &document)
{
    document.setDocumentMargin(0);
    document.setUseDesignMetrics(true);
    const QList<Section> sections = sections_of(document);
    QTextTable *contents = insert_contents(document, sections);
    while (move_a_block_that_breaks_badly(document) || write_page_numbers(document, contents, sections))
        continue;
    lay_out_anew(document);
    return page_of(document, contents->lastCursorPosition().block()) == 1;
}

// Each page of the laid-out document in the body of an A4 page of the PDF,
// and its number centred in the margin below. The title names the document
// in the PDF's properties.
QByteArray pdf_of_pages(const QTextDocument &document, const QString &title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(u"澜栖比赛打分系统"_s);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    const qreal scale = writer.resolution() / layout_dpi;
    const QRectF foot(0, (page_margin + body_size.height()) * scale, writer.width(), page_margin * scale);

    QPainter painter(&writer);
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0)
            writer.newPage();
        painter.save();
        painter.scale(scale, scale);
        painter.translate(page_margin, page_margin - page * body_size.height());
        QAbstractTextDocumentLayout::PaintContext context;
        // A line that begins right at the foot of the body belongs to the
        // next page; within a pixel Qt would draw it on this one too.
        context.clip = QRectF(QPointF(0, page * body_size.height()), body_size).adjusted(0, 1, 0, -1);
        context.palette.setColor(QPalette::Text, Qt::black);
        painter.setClipRect(context.clip);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(QFont(text_family, 9));
        painter.drawText(foot, Qt::AlignCenter, rt::integer_text(page + 1));
    }
    painter.end(); // the PDF is complete when its painting ends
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
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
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
    if (!lay_out_pages(document))
        return fail(u"the contents does not fit on the first page"_s);
    // The first heading names the document.
    QByteArray pdf = pdf_of_pages(document, document.begin().text());
    TextLayerNames(document.toPlainText()).rename_aliases(pdf);
    if (!rt::write_file_bytes(args[2], pdf))
        return fail(u"cannot write "_s + args[2]);
    return 0;
}
