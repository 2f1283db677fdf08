/*
 * Loads the operator's guide Markdown, from the file named by OPERATOR_GUIDE_SOURCE, into a
 * QTextDocument that the other functions walk.
 */
#include "guide_source.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>

using namespace Qt::StringLiterals;

std::unique_ptr<QTextDocument> guide_source()
{
    auto document = std::make_unique<QTextDocument>();
    QFile file(QString::fromUtf8(OPERATOR_GUIDE_SOURCE));
    // An unreadable file leaves the document empty, so callers find no blocks or tables.
    if (file.open(QIODevice::ReadOnly))
        document->setMarkdown(QString::fromUtf8(file.readAll()));
    return document;
}

QString without_blanks(QString text)
{
    // The ideographic space U+3000 as well, which "\\s" leaves.
    static const QRegularExpression blanks(u"[\\s\\x{3000}]+"_s);
    return text.remove(blanks);
}

QStringList guide_code_lines(const QString &language)
{
    const auto document = guide_source();
    QStringList lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Only an exact match of the fence's language mark counts.
        if (block.blockFormat().stringProperty(QTextFormat::BlockCodeLanguage) == language)
            lines << block.text();
    }
    return lines;
}
