#pragma once
// The operator's guide's Markdown source as its reader sees it: read by Qt,
// so that markup is no text and a "#" inside a code block is no heading.
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <memory>

std::unique_ptr<QTextDocument> guide_source();
// The text with every blank left out: the PDF's text layer and Markdown put
// their own blanks where lines break.
QString without_blanks(QString text);
// The lines of the guide's code blocks marked with `language` after their
// opening fence (```score-file), which the PDF does not show. Qt reads the
// mark as Latin-1, so marks are ASCII.
QStringList guide_code_lines(const QString &language);
