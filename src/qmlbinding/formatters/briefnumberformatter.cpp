/*
 * Registers BriefNumberFormatter for the pages and passes each number to
 * PhoneNumberConverters::ToBriefFormat unchanged; it keeps no state of its own.
 */
#include "briefnumberformatter.h"

#include "phonenumberconverters.h"
#include "typeregistrars.h"

namespace {
const QmlTypeRegistrar<BriefNumberFormatter> s_briefNumberFormatterQmlRegistrar("ZEL.ViewHelpers.Formatters",
                                                                                1, 0, "BriefNumberFormatter");
} // namespace

BriefNumberFormatter::BriefNumberFormatter(QObject *parent)
    : QObject(parent)
{ }

QString BriefNumberFormatter::format(const QString &number) const
{
    return PhoneNumberConverters::ToBriefFormat(number);
}
