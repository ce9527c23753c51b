/*
 * Registers TariffFormatter and fills a sentence with the tariff's price, formatted by a
 * MoneyFormatter, and its period name.
 */
#include "tariffformatter.h"

#include "qmlbindinglog.h"
#include "typeregistrars.h"

namespace {
const QmlTypeRegistrar<TariffFormatter> s_tariffFormatterQmlRegistrar("ZEL.ViewHelpers.Formatters", 1, 0,
                                                                      "TariffFormatter");

QString period(const Tariff &tariff)
{
    // Only per-minute tariffs have a period name; any other type logs a warning and shows "-".
    if (tariff.type == Tariff::PerMinute)
        return TariffFormatter::tr("min");
    qCWarning(lcQmlBinding).noquote() << Q_FUNC_INFO << "Unknown type" << int(tariff.type);
    return QStringLiteral("-");
}
} // namespace

TariffFormatter::TariffFormatter(QObject *parent)
    : QObject(parent)
{ }

QString TariffFormatter::format(const QString &s, const Tariff &tariff, MoneyFormatter *moneyFormatter,
                                Format f) const
{
    // An empty tariff gives an empty string, not the sentence.
    if (tariff.isEmpty())
        return {};
    if (f != FormatDefault) {
        qCWarning(lcQmlBinding).noquote() << Q_FUNC_INFO << "Unknown format" << int(f);
        return {};
    }
    // Money formatting keeps no state: any instance gives the same text.
    MoneyFormatter fallback;
    // A null formatter from QML falls back to the local one.
    const MoneyFormatter *money = moneyFormatter ? moneyFormatter : &fallback;
    return s.arg(money->format(QStringLiteral("%1"), tariff.money, MoneyFormatter::FormatDefault),
                 period(tariff));
}
