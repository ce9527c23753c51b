/*
 * Each converter runs a full PhoneNumberFormatterRegexp over the text and keeps one of its
 * results, cleanedNumber or visibleNumber; the formatter itself is dropped at once.
 */
#include "phonenumberconverters.h"

#include "phonenumberformatterregexp.h"

namespace PhoneNumberConverters {

ToBriefFormat::ToBriefFormat(const QString &number)
    : ConverterBase(PhoneNumberFormatterRegexp(number).cleanedNumber)
{ }

ToVisibleFormat::ToVisibleFormat(const QString &number)
    : ConverterBase(PhoneNumberFormatterRegexp(number).visibleNumber)
{ }

} // namespace PhoneNumberConverters
