#include "numberformatter.h"

#include "phonenumberconverters.h"
#include "typeregistrars.h"

namespace {
const QmlTypeRegistrar<NumberFormatter> s_numberFormatterQmlRegistrar("ZEL.ViewHelpers.Formatters", 1, 0,
                                                                      "NumberFormatter");
} // namespace

NumberFormatter::NumberFormatter(QObject *parent)
    : QObject(parent)
{ }

QString NumberFormatter::format(const QString &number) const
{
    return PhoneNumberConverters::ToVisibleFormat(number);
}
