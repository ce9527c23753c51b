/*
 * Rewrites plain text as rich text with anchors for links, phone numbers and @Name(id) mentions,
 * and checks whether a whole text is one link, phone number or mention id. Each convert function
 * hands its pattern and an anchor builder to replaceMatches, which walks the matches in order,
 * escapes the text between them and splices in the anchor. Each pattern is compiled once, into a
 * function-local static, on the first call of its function. The validators compile an anchored,
 * case-insensitive copy, so the whole text must match.
 */
#include "htmlhelper.h"

#include <QRegularExpression>

#include <functional>

namespace {

// Group 1 holds the "s" of an https scheme and group 2 the address without its scheme. The address
// needs at least one dot followed by more characters, so a bare word never becomes a link.
const QString kLinkPattern =
    QStringLiteral(R"((?:http(s)?:\/\/)?([\w.-]+(?:\.[\w\.-]+)+[\w\-\._~:/?#[\]@!\$&'\(\)\*\+,;=.]*))");
// Group 1 is the whole number, with an optional ",digits" tail included; the anchor uses it as
// typed, keeping its dashes and parentheses.
const QString kPhonePattern = QStringLiteral(
    R"(((((8|\+7)-?)?\(?\d{3}\)?-?\d{1}-?\d{1}-?\d{1}-?\d{1}-?\d{1}-?\d{1}-?\d{1})(\,(\d+))?))");
// Group 2 is the shown name and group 3 the id of one to four digits inside the parentheses.
const QString kAppealPattern = QStringLiteral(R"((@)(.{1,})(?:\()(\d{1,4})(?:\)))");
const QString kAppealIdPattern = QStringLiteral(R"((\d{1,4}))");
const QString kAnchorColor = QStringLiteral("#1974DF");

using AnchorBuilder = std::function<QString(const QRegularExpressionMatch &)>;

// Replaces every match, left to right, by its anchor and escapes the text in
// between. Working on the raw text keeps an escaped entity from being read as
// part of a link.
QString replaceMatches(const QString &text, const QRegularExpression &pattern, const AnchorBuilder &anchor)
{
    QString result;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // globalMatch yields non-overlapping matches in order, so capturedStart never lies before
        // copied. For example, "see a.ru now" gives the escaped "see ", then the anchor, then the
        // escaped " now".
        result += text.mid(copied, match.capturedStart() - copied).toHtmlEscaped();
        result += anchor(match);
        copied = match.capturedEnd();
    }
    // This is the text after the last match; when nothing matches, the whole text comes back
    // escaped.
    result += text.mid(copied).toHtmlEscaped();
    return result;
}

} // namespace

QString HtmlHelper::convertLinks(const QString &text)
{
    static const QRegularExpression pattern(kLinkPattern);
    return replaceMatches(text, pattern, [](const QRegularExpressionMatch &match) {
        // arg with several arguments fills all placeholders in one pass, so a "%" inside the
        // address is never read as a placeholder. %2 is used twice, once as the target and once as
        // the shown text.
        const QString address = match.captured(2).toHtmlEscaped();
        return QStringLiteral("<a href=\"http%1://%2\"><font color=\"%3\">%2</font></a>")
            .arg(match.captured(1), address, kAnchorColor);
    });
}

bool HtmlHelper::validateLink(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(kLinkPattern),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

QString HtmlHelper::convertPhones(const QString &text)
{
    static const QRegularExpression pattern(kPhonePattern);
    return replaceMatches(text, pattern, [](const QRegularExpressionMatch &match) {
        const QString number = match.captured(1).toHtmlEscaped();
        return QStringLiteral("<a href=\"%1\"><font color=\"%2\">%1</font></a>").arg(number, kAnchorColor);
    });
}

bool HtmlHelper::validatePhone(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(kPhonePattern),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

QString HtmlHelper::convertAppeal(const QString &text, const QColor &color)
{
    // The name takes as few characters as it can, so several mentions in one
    // text give one anchor each.
    static const QRegularExpression pattern(kAppealPattern, QRegularExpression::InvertedGreedinessOption);
    const QString colorName = color.name();
    // "@Ann(12) and @Bob(345)" gives anchors to 12 and 345 showing "Ann" and "Bob". The id needs
    // no escaping because it holds digits only, and QColor::name() writes the color as #rrggbb.
    return replaceMatches(text, pattern, [&colorName](const QRegularExpressionMatch &match) {
        return QStringLiteral("<a href=\"%1\" style='text-decoration: none'><font color=\"%2\">%3</font></a>")
            .arg(match.captured(3), colorName, match.captured(2).toHtmlEscaped());
    });
}

bool HtmlHelper::validateAppeal(const QString &text)
{
    // Only a bare id passes, not a whole mention: "42" passes, while "12345" and "@Ann(42)" fail.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(kAppealIdPattern),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

QString HtmlHelper::appealPattern()
{
    return kAppealPattern;
}
