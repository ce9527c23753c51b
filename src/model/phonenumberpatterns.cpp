/*
 * Builds the texts and compiled patterns the number parser matches against. Every getter keeps its
 * value in a function-local static, made once under C++'s thread-safe static initialisation and
 * returned by reference afterwards; the pattern getters splice the text getters into their
 * patterns with arg().
 */
#include "phonenumberpatterns.h"

#include <QStringList>

namespace PhoneNumberPatterns {

namespace {

QRegularExpression anchored(const QString &pattern)
{
    // anchoredPattern() wraps the text so that it must match the whole subject, which makes the ^
    // and $ inside the patterns redundant but harmless.
    QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    // Compile now, while the object is still private to this thread.
    expression.optimize();
    return expression;
}

} // namespace

const QString &internationalPrefix()
{
    static const QString text = QStringList {QStringLiteral("\\+"), QStringLiteral("0{2}")}.join(u'|');
    return text;
}

const QString &helpNumbers()
{
    static const QString text = QStringList {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                             QStringLiteral("112"), QStringLiteral("911")}
                                    .join(u'|');
    return text;
}

const QString &operatorPrefix()
{
    static const QString text = QStringLiteral("88314");
    return text;
}

const QRegularExpression &help()
{
    static const QRegularExpression expression = anchored(QStringLiteral("^(%1){1}$").arg(helpNumbers()));
    return expression;
}

const QRegularExpression &operatorRange()
{
    static const QRegularExpression expression =
        anchored(QStringLiteral("^(%1)?(%2)(\\d*)$").arg(internationalPrefix(), operatorPrefix()));
    return expression;
}

// Example: "89161234567" gives group 2 "8" and the rest "9161234567" through the [89][^4] branch;
// "78401234567" matches no branch.
const QRegularExpression &russian()
{
    // A rest beginning with 840 or 940 is Abkhazian, left to the international check.
    static const QRegularExpression expression = anchored(
        QStringLiteral("^(%1)?([78])([0-7]\\d*|[89]4[^0]\\d*|[89][^4]\\d*)$").arg(internationalPrefix()));
    return expression;
}

// Example: "0301234" gives "301234"; a second leading 0 fails the [^0], so "00…" text does not
// match.
const QRegularExpression &national()
{
    static const QRegularExpression expression = anchored(QStringLiteral("^0([^0]\\d*)"));
    return expression;
}

// Example: "+12025550100" gives prefix "+", code "1202" and rest "5550100"; "+79401234567" takes
// "7940" because that alternative stands before "7[346789]".
const QRegularExpression &international()
{
    // Alternatives are tried left to right: "7840" and "7940" win over "78" and "79".
    static const QRegularExpression expression = anchored(
        QStringLiteral(
            "^(%1)?(1\\d{3}|2[078]|2[^078]\\d|3[578]\\d|3[^578]|42\\d|4[^2]|5[09]\\d|5[^09]|6[789]\\d|"
            "6[^789]|7[89]40|7[346789]|8[0578]\\d|8[^0578]|9[679]\\d|9[^679])(\\d*)$")
            .arg(internationalPrefix()));
    return expression;
}

// Example: "4951234567" splits greedily into "495", "123", "45" and "67"; shorter input leaves the
// later groups empty.
const QRegularExpression &rusPostfix()
{
    static const QRegularExpression expression =
        anchored(QStringLiteral("^(\\d{1,3})(\\d{0,3})(\\d{0,2})(\\d{0,2})$"));
    return expression;
}

const QRegularExpression &ituPostfixEven()
{
    static const QRegularExpression expression =
        anchored(QStringLiteral("^(\\d{3})(\\d{0,3})(\\d{0,2})(\\d{0,2})(\\d{0,2})$"));
    return expression;
}

// Like ituPostfixEven, but pairs follow the first three digits: "301234567" gives "301", "23",
// "45", "67" and an empty last group.
const QRegularExpression &ituPostfixOdd()
{
    static const QRegularExpression expression =
        anchored(QStringLiteral("^(\\d{3})(\\d{0,2})(\\d{0,2})(\\d{0,2})(\\d{0,2})$"));
    return expression;
}

} // namespace PhoneNumberPatterns
