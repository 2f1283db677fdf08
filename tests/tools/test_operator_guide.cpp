// The built operator's guide: a PDF that reads on a machine without its
// fonts, whose text holds the whole text of its source.
#include "guide_source.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString source_path = QString::fromUtf8(OPERATOR_GUIDE_SOURCE);
const QString pdf_path = QString::fromUtf8(OPERATOR_GUIDE_PDF);

// The standard output of a poppler tool; empty, with a warning, when the
// tool is missing or refuses the file.
QString poppler_output(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning("%s failed (Debian package poppler-utils): %s %s", qPrintable(tool),
                 qPrintable(process.errorString()), process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString guide_text()
{
    return poppler_output(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdf_path, u"-"_s});
}

// The lines of one page (from 1); with `asPlaced`, each line of the page
// whole, as it stands, rather than the text column by column.
QStringList page_lines(int page, bool asPlaced = false)
{
    QStringList arguments = {u"-enc"_s, u"UTF-8"_s, u"-f"_s, QString::number(page), u"-l"_s, QString::number(page)};
    if (asPlaced)
        arguments << u"-layout"_s;
    return poppler_output(u"pdftotext"_s, arguments << pdf_path << u"-"_s).split(u'\n');
}

// The text of every page without its foot, where the page number stands: a
// paragraph that runs on to the next page reads whole. The crop is in points
// of the A4 page (595 x 842), whose bottom margin is 2 cm (57 points).
QString guide_body_text()
{
    return poppler_output(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, u"-x"_s, u"0"_s, u"-y"_s, u"0"_s, u"-W"_s,
                                           u"595"_s, u"-H"_s, u"790"_s, pdf_path, u"-"_s});
}

// The headings of one level (2: the sections), or of every level.
QStringList source_headings(int level = 0)
{
    const auto document = guide_source();
    QStringList headings;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const int blockLevel = block.blockFormat().headingLevel();
        if (blockLevel > 0 && (level == 0 || blockLevel == level))
            headings << block.text();
    }
    return headings;
}

// Every line of the source's text: paragraphs, list items, table cells and
// the lines of code blocks.
QStringList source_lines()
{
    const auto document = guide_source();
    QStringList lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines << block.text().split(QChar::LineSeparator);
    return lines;
}

} // namespace

class TestOperatorGuide : public QObject {
    Q_OBJECT
private slots:
    void is_a_pdf_with_every_font_embedded();
    void text_holds_every_heading();
    void text_holds_every_line_of_the_source();
    void text_names_ideographs_not_radicals();
    void first_page_lists_each_section_with_its_page();
};

// pdffonts lists one row per font after two header lines; the fifth column
// from the right end is "emb".
void TestOperatorGuide::is_a_pdf_with_every_font_embedded()
{
    QFile pdf(pdf_path);
    QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(pdf_path));
    QVERIFY(pdf.read(5) == "%PDF-");
    const QStringList rows = poppler_output(u"pdffonts"_s, {pdf_path}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!rows.isEmpty());
    for (const QString &row : rows) {
        const QStringList columns = row.split(u' ', Qt::SkipEmptyParts);
        QVERIFY2(columns.size() >= 6 && columns.at(columns.size() - 5) == u"yes", qPrintable(row));
    }
}

// Blanks are left out on both sides: pdftotext puts its own where the text
// breaks.
void TestOperatorGuide::text_holds_every_heading()
{
    const QStringList headings = source_headings();
    QVERIFY2(headings.size() >= 10, qPrintable(source_path));
    const QString text = without_blanks(guide_text());
    QVERIFY(!text.isEmpty());
    for (const QString &heading : headings)
        QVERIFY2(text.contains(without_blanks(heading)), qPrintable(heading));
}

// Searching and copying find every character the page shows: digits after
// Latin letters ("X11", "UTF-8", "Debian 12") included.
void TestOperatorGuide::text_holds_every_line_of_the_source()
{
    const QString text = without_blanks(guide_body_text());
    QVERIFY(!text.isEmpty());
    QStringList missing;
    for (const QString &line : source_lines()) {
        if (!text.contains(without_blanks(line)))
            missing << line;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
}

// Noto CJK draws 一 and the radical ⼀ with one glyph; a search of the guide
// for 一 or 比赛 must find the ideographs.
void TestOperatorGuide::text_names_ideographs_not_radicals()
{
    const QString text = guide_text();
    static const QRegularExpression radical(u"[\\x{2E80}-\\x{2FDF}]"_s);
    const QRegularExpressionMatch found = radical.match(text);
    QVERIFY2(!found.hasMatch(), qPrintable(text.mid(found.capturedStart() - 10, 20)));
    QVERIFY(text.contains(u"一位选手的比赛流程"_s));
}

// The contents on the first page: a line per section, its heading and the
// page number, which is the page where that heading stands.
void TestOperatorGuide::first_page_lists_each_section_with_its_page()
{
    static const QRegularExpression entry(u"^\\s*(\\S.*\\S)\\s+(\\d+)\\s*$"_s);
    QHash<QString, int> listed;
    for (const QString &line : page_lines(1, true)) {
        const QRegularExpressionMatch match = entry.match(line);
        if (match.hasMatch())
            listed.insert(without_blanks(match.captured(1)), match.captured(2).toInt());
    }
    const QStringList sections = source_headings(2);
    QVERIFY2(sections.size() >= 5, qPrintable(source_path));
    for (const QString &section : sections) {
        const int page = listed.value(without_blanks(section));
        QVERIFY2(page > 1, qPrintable(u"not in the contents: "_s + section));
        QStringList lines = page_lines(page);
        std::transform(lines.begin(), lines.end(), lines.begin(), without_blanks);
        QVERIFY2(lines.contains(without_blanks(section)),
                 qPrintable(section + u" is not on page "_s + QString::number(page)));
    }
}

QTEST_MAIN(TestOperatorGuide)
#include "test_operator_guide.moc"
