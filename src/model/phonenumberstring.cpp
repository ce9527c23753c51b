/*
 * Implements the fuzzy equality and the canonical-key ordering of number texts on top of
 * NumberComparatorAlgorithms. Both drop one leading "+" first, and each ordering comparison builds
 * two keys.
 */
#include "phonenumberstring.h"

#include "numbercomparatoralgorithms.h"

namespace {

// removePlus() without a copy.
QStringView withoutLeadingPlus(QStringView text)
{
    return text.size() > 1 && text.front() == u'+' ? text.mid(1) : text;
}

} // namespace

PhoneNumberString::PhoneNumberString(const QString &text)
    : QString(text)
{ }

QString PhoneNumberString::removePlus(const QString &text)
{
    if (text.size() > 1 && text.startsWith(u'+'))
        return text.mid(1);
    return text;
}

QString PhoneNumberString::canonicalForm(const QString &text)
{
    const QString stripped = removePlus(text);
    const QString digits = NumberComparatorAlgorithms::digitsOnly(stripped);
    // Keys of texts without digits start with "#", which no digit key does.
    if (digits.isEmpty())
        return u'#' + stripped;
    // Short numbers keep their bare digits, because no range or country rewriting applies below
    // the threshold.
    if (digits.size() < NumberComparatorAlgorithms::kMinDigitsForPrefixRules)
        return digits;
    QString range;
    if (const QString rest = NumberComparatorAlgorithms::operatorRangeRest(digits, &range); !rest.isNull())
        return range + rest;
    // Whichever leading digits the text was written with, a recognised Russian number is keyed as
    // "7" plus the rest.
    if (const QString rest = NumberComparatorAlgorithms::russianRest(digits); !rest.isNull())
        return u'7' + rest;
    return digits;
}

bool PhoneNumberString::operator==(const QString &other) const
{
    const QStringView a = withoutLeadingPlus(*this);
    const QStringView b = withoutLeadingPlus(other);
    switch (NumberComparatorAlgorithms::compareTexts(a, b)) {
    case NumberComparatorAlgorithms::Equal:
        return true;
    // The comparator could not decide, so the two views are compared exactly.
    case NumberComparatorAlgorithms::Undecided:
        return a == b;
    // Any other outcome counts as unequal.
    default:
        return false;
    }
}

bool PhoneNumberString::operator<(const QString &other) const
{
    return canonicalForm(*this) < canonicalForm(other);
}
