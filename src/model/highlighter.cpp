/*
 * Builds rich text for search hits. highlight() splits the raw text on the search string, escapes
 * each piece, and joins the pieces with one coloured font tag around the escaped search text.
 */
#include "highlighter.h"

#include "typeregistrars.h"

namespace {
const QmlTypeRegistrar<Highlighter> s_highlighterQmlRegistrar("Zel.ViewModel.Utility", 3, 0, "Highlighter");
} // namespace

Highlighter::Highlighter(QObject *parent)
    : QObject(parent)
{ }

QString Highlighter::highlight(const QString &text, const QString &highlightText) const
{
    if (highlightText.isEmpty())
        return text.toHtmlEscaped();
    // Split before escaping: a search for "amp" must not find the escaped "&".
    const QString marked =
        QStringLiteral("<font color=\"#993399\">%1</font>").arg(highlightText.toHtmlEscaped());
    // KeepEmptyParts keeps hits at either end: "abc" split on "a" gives "" and "bc", so the tag
    // comes first. "aa" gives three empty pieces and two tags.
    const QStringList pieces = text.split(highlightText, Qt::KeepEmptyParts, Qt::CaseSensitive);
    QString result;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            result += marked;
        result += pieces.at(i).toHtmlEscaped();
    }
    return result;
}
