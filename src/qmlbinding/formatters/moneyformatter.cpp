/*
 * Registers MoneyFormatter and renders an amount, with decimals chosen by format, followed by the
 * currency symbol.
 */
#include "moneyformatter.h"

#include "qmlbindinglog.h"
#include "typeregistrars.h"

#include <cmath>

namespace {
const QmlTypeRegistrar<MoneyFormatter> s_moneyFormatterQmlRegistrar("ZEL.ViewHelpers.Formatters", 1, 0,
                                                                    "MoneyFormatter");
} // namespace

MoneyFormatter::MoneyFormatter(QObject *parent)
    : QObject(parent)
{ }

QString MoneyFormatter::format(const QString &s, const Money &money, Format f) const
{
    // Empty money gives an empty string, not the sentence with a blank.
    if (money.isEmpty())
        return {};
    int decimals = 0;
    switch (f) {
    case FormatDefault:
        decimals = money.precision();
        break;
    case FormatAdaptive:
        // 150.0 gives "150"; 150.5 keeps the currency's precision, giving "150.50" with a
        // precision of 2.
        decimals = money.amount == std::floor(money.amount) ? 0 : money.precision();
        break;
    default:
        qCWarning(lcQmlBinding).noquote() << Q_FUNC_INFO << "Unknown format" << int(f);
        return {};
    }
    const QString amount = QStringLiteral("%1 %2").arg(QString::number(money.amount, 'f', decimals),
                                                       Money::currencySymbol(money.currency));
    return s.arg(amount);
}

QString MoneyFormatter::format(const QString &s, const QVariant &money, Format f) const
{
    // A value from QML that is not a Money logs a warning and yields an empty string.
    if (!money.canConvert<Money>()) {
        qCWarning(lcQmlBinding).noquote() << Q_FUNC_INFO << "Failed to convert" << money;
        return {};
    }
    return format(s, money.value<Money>(), f);
}
