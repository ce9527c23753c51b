#include "numbercomparatoralgorithms.h"

#include <QVarLengthArray>

#include <algorithm>

// compare() runs for every candidate of every look-up by number, so it works
// on views and stack buffers, and matches the patterns of its rules by hand,
// with exactly the semantics of "^0{0,2}(88314|996611)(\d+)$" and
// "^(0{1,2}|8|7)(\d+)$" on digit texts. The test of this file checks both
// against the regular expressions.

namespace NumberComparatorAlgorithms {

namespace {

constexpr int kMaxDigitsForSuffixRule = 8;

// Long enough for any telephone number without a heap allocation.
using DigitBuffer = QVarLengthArray<QChar, 40>;

bool isDigit(QChar character)
{
    return character.unicode() >= u'0' && character.unicode() <= u'9';
}

bool isDigitText(QStringView text)
{
    return std::all_of(text.begin(), text.end(), isDigit);
}

QStringView collectDigits(QStringView text, DigitBuffer &buffer)
{
    for (const QChar character : text) {
        if (isDigit(character))
            buffer.append(character);
    }
    return QStringView(buffer.constData(), buffer.size());
}

int plainOrder(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseSensitive) < 0 ? Less : Greater;
}

int compareRests(QStringView a, QStringView b)
{
    return a == b ? Equal : plainOrder(a, b);
}

bool matchOperatorRange(QStringView digits, QStringView *range, QStringView *rest)
{
    static constexpr QStringView ranges[] = {u"88314", u"996611"};
    if (!isDigitText(digits))
        return false;
    // Up to two zeros; a third zero can start neither range.
    qsizetype zeros = 0;
    while (zeros < digits.size() && zeros < 3 && digits.at(zeros) == u'0')
        ++zeros;
    if (zeros > 2)
        return false;
    const QStringView tail = digits.mid(zeros);
    for (const QStringView candidate : ranges) {
        if (tail.size() > candidate.size() && tail.startsWith(candidate)) {
            *range = candidate;
            *rest = tail.mid(candidate.size());
            return true;
        }
    }
    return false;
}

bool matchRussian(QStringView digits, QStringView *rest)
{
    if (digits.size() < 2 || !isDigitText(digits))
        return false;
    const QChar first = digits.front();
    if (first == u'0') {
        // "0{1,2}" is greedy but leaves at least one digit to the rest.
        *rest = digits.mid(digits.size() > 2 && digits.at(1) == u'0' ? 2 : 1);
        return true;
    }
    if (first == u'7' || first == u'8') {
        *rest = digits.mid(1);
        return true;
    }
    return false;
}

int zelCheckViews(QStringView a, QStringView b)
{
    QStringView rangeA, rangeB, restA, restB;
    if (!matchOperatorRange(a, &rangeA, &restA) || !matchOperatorRange(b, &rangeB, &restB)
        || rangeA != rangeB)
        return Undecided;
    return compareRests(restA, restB);
}

int rusCheckViews(QStringView a, QStringView b)
{
    QStringView restA, restB;
    if (!matchRussian(a, &restA) || !matchRussian(b, &restB))
        return Undecided;
    return compareRests(restA, restB);
}

bool endsWithEither(QStringView a, QStringView b)
{
    return a.endsWith(b, Qt::CaseSensitive) || b.endsWith(a, Qt::CaseSensitive);
}

} // namespace

int compareTexts(QStringView textA, QStringView textB)
{
    DigitBuffer bufferA;
    DigitBuffer bufferB;
    const QStringView a = collectDigits(textA, bufferA);
    const QStringView b = collectDigits(textB, bufferB);
    // Names, SIP user parts and withheld numbers carry no digits: nothing here
    // can tell whether they denote the same party.
    if (a.isEmpty() && b.isEmpty())
        return Undecided;
    if (a == b)
        return Equal;
    if (a.size() < kMinDigitsForPrefixRules || b.size() < kMinDigitsForPrefixRules)
        return plainOrder(a, b);
    if ((a.size() < kMaxDigitsForSuffixRule || b.size() < kMaxDigitsForSuffixRule) && endsWithEither(a, b))
        return Equal;
    if (const int result = zelCheckViews(a, b); result != Undecided)
        return result;
    return rusCheckViews(a, b);
}

int compare(QString a, QString b)
{
    return compareTexts(a, b);
}

int zelCheck(const QString &a, const QString &b)
{
    return zelCheckViews(a, b);
}

int rusCheck(const QString &a, const QString &b)
{
    return rusCheckViews(a, b);
}

bool occurrencePresented(const QString &a, const QString &b)
{
    return endsWithEither(a, b);
}

QString digitsOnly(const QString &text)
{
    DigitBuffer buffer;
    return collectDigits(text, buffer).toString();
}

QString operatorRangeRest(const QString &digits, QString *range)
{
    QStringView rangeView, rest;
    if (!matchOperatorRange(digits, &rangeView, &rest))
        return {};
    if (range)
        *range = rangeView.toString();
    return rest.toString();
}

QString russianRest(const QString &digits)
{
    QStringView rest;
    if (!matchRussian(digits, &rest))
        return {};
    return rest.toString();
}

} // namespace NumberComparatorAlgorithms
