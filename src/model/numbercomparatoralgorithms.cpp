#include "numbercomparatoralgorithms.h"

#include <QStringView>

// compare() runs for every candidate of every look-up by number, so the
// patterns of its rules are matched by hand here, with exactly the semantics
// of "^0{0,2}(88314|996611)(\d+)$" and "^(0{1,2}|8|7)(\d+)$" on digit texts.
// The test of this file checks both against the regular expressions.

namespace NumberComparatorAlgorithms {

namespace {

constexpr int kMinDigitsForPrefixRules = 5;
constexpr int kMaxDigitsForSuffixRule = 8;

int plainOrder(const QString &a, const QString &b)
{
    return QStringView(a).compare(QStringView(b), Qt::CaseSensitive) < 0 ? Less : Greater;
}

bool isDigitText(const QString &text)
{
    for (const QChar character : text) {
        if (character.unicode() < u'0' || character.unicode() > u'9')
            return false;
    }
    return true;
}

int compareRests(const QString &a, const QString &b)
{
    if (a == b)
        return Equal;
    return plainOrder(a, b);
}

} // namespace

QString digitsOnly(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar character : text) {
        if (character.unicode() >= u'0' && character.unicode() <= u'9')
            digits.append(character);
    }
    return digits;
}

QString operatorRangeRest(const QString &digits, QString *range)
{
    static const QString ranges[] = {QStringLiteral("88314"), QStringLiteral("996611")};
    if (!isDigitText(digits))
        return {};
    // Up to two zeros; a third zero can start neither range.
    qsizetype zeros = 0;
    while (zeros < digits.size() && zeros < 3 && digits.at(zeros) == u'0')
        ++zeros;
    if (zeros > 2)
        return {};
    const QStringView tail = QStringView(digits).mid(zeros);
    for (const QString &candidate : ranges) {
        if (tail.size() > candidate.size() && tail.startsWith(candidate)) {
            if (range)
                *range = candidate;
            return tail.mid(candidate.size()).toString();
        }
    }
    return {};
}

QString russianRest(const QString &digits)
{
    if (digits.size() < 2 || !isDigitText(digits))
        return {};
    const QChar first = digits.front();
    if (first == u'0') {
        // "0{1,2}" is greedy but leaves at least one digit to the rest.
        const qsizetype prefix = digits.size() > 2 && digits.at(1) == u'0' ? 2 : 1;
        return digits.mid(prefix);
    }
    if (first == u'7' || first == u'8')
        return digits.mid(1);
    return {};
}

int compare(QString a, QString b)
{
    a = digitsOnly(a);
    b = digitsOnly(b);
    // Names, SIP user parts and withheld numbers carry no digits: nothing here
    // can tell whether they denote the same party.
    if (a.isEmpty() && b.isEmpty())
        return Undecided;
    if (a == b)
        return Equal;
    if (a.size() < kMinDigitsForPrefixRules || b.size() < kMinDigitsForPrefixRules)
        return plainOrder(a, b);
    if ((a.size() < kMaxDigitsForSuffixRule || b.size() < kMaxDigitsForSuffixRule)
        && occurrencePresented(a, b))
        return Equal;
    if (const int result = zelCheck(a, b); result != Undecided)
        return result;
    return rusCheck(a, b);
}

int zelCheck(const QString &a, const QString &b)
{
    QString rangeA;
    QString rangeB;
    const QString restA = operatorRangeRest(a, &rangeA);
    const QString restB = operatorRangeRest(b, &rangeB);
    if (restA.isNull() || restB.isNull() || rangeA != rangeB)
        return Undecided;
    return compareRests(restA, restB);
}

int rusCheck(const QString &a, const QString &b)
{
    const QString restA = russianRest(a);
    const QString restB = russianRest(b);
    if (restA.isNull() || restB.isNull())
        return Undecided;
    return compareRests(restA, restB);
}

bool occurrencePresented(const QString &a, const QString &b)
{
    return a.endsWith(b, Qt::CaseSensitive) || b.endsWith(a, Qt::CaseSensitive);
}

} // namespace NumberComparatorAlgorithms
