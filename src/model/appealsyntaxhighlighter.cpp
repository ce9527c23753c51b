/*
 * Colours every match of the mention pattern in each text block the highlighter is asked to
 * format, using the colour fixed at construction.
 */
#include "appealsyntaxhighlighter.h"

#include "htmlhelper.h"

#include <QRegularExpression>
#include <QTextCharFormat>

AppealSyntaxHighlighter::AppealSyntaxHighlighter(const QColor &color, QTextDocument *document)
    : QSyntaxHighlighter(document)
    , m_color(color)
{ }

void AppealSyntaxHighlighter::highlightBlock(const QString &text)
{
    // Built once and shared by all blocks; inverted greediness makes quantifiers lazy, so each
    // match ends as early as the pattern allows.
    static const QRegularExpression pattern(HtmlHelper::appealPattern(),
                                            QRegularExpression::InvertedGreedinessOption);
    QTextCharFormat format;
    format.setForeground(QBrush(m_color, Qt::SolidPattern));
    QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        setFormat(int(match.capturedStart()), int(match.capturedLength()), format);
    }
}
