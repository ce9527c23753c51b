#pragma once

#include <QColor>
#include <QString>

// Turns links, phone numbers and mentions written as @Name(NNNN) inside a plain
// text into anchors for a rich-text item, and tells whether a whole text is one
// such item. The text comes from users and servers: everything outside the
// anchors, and the parts of a match shown inside one, are HTML-escaped, so a
// text never brings markup of its own.
class HtmlHelper
{
public:
    // The anchor keeps the secure scheme when the text wrote one and points to
    // plain web otherwise; it shows the address without its scheme.
    static QString convertLinks(const QString &text);
    static bool validateLink(const QString &text);

    static QString convertPhones(const QString &text);
    static bool validatePhone(const QString &text);

    // Each mention becomes an anchor to its id showing its name, in color.
    static QString convertAppeal(const QString &text, const QColor &color);
    // Whether the whole text is a mention id: one to four digits.
    static bool validateAppeal(const QString &text);

    // The mention pattern, shared with the highlighter of typed mentions.
    static QString appealPattern();
};
