/*
 * Maps the Currency enum to three-letter codes and locale currency symbols through the kCurrencies
 * table, and implements Money's comparisons and debug output. Lookups in either direction scan the
 * table linearly. An unknown currency or code gives None, an empty text, or a precision and
 * denominator of zero.
 */
#include "money.h"

#include "typeregistrars.h"

#include <QDebug>
#include <QLocale>

namespace {

const TypeRegistrar<Money> s_moneyRegistrar("Money");

bool isKnown(Money::Currency currency)
{
    // Relies on RUB to PLN being the consecutive values 1 to 5; a new currency must extend both
    // this range and the table.
    return currency >= Money::RUB && currency <= Money::PLN;
}

struct CurrencyInfo
{
    Money::Currency currency;
    const char *code;
    QLocale::Language language;
    QLocale::Territory territory;
};

// The order is the order in which codes are matched.
constexpr CurrencyInfo kCurrencies[] = {
    {Money::RUB, "RUB", QLocale::Russian, QLocale::Russia},
    {Money::KGS, "KGS", QLocale::Kyrgyz, QLocale::Kyrgyzstan},
    {Money::EUR, "EUR", QLocale::French, QLocale::EuropeanUnion},
    {Money::CZK, "CZK", QLocale::Czech, QLocale::Czechia},
    {Money::PLN, "PLN", QLocale::Polish, QLocale::Poland},
};

const CurrencyInfo *infoOf(Money::Currency currency)
{
    for (const CurrencyInfo &info : kCurrencies) {
        if (info.currency == currency)
            return &info;
    }
    return nullptr;
}

} // namespace

Money::Money(double amountValue, Currency currencyValue)
    : amount(amountValue)
    , currency(currencyValue)
{ }

bool Money::isEmpty() const
{
    return amount == 0.0 && currency == None;
}

int Money::precision() const
{
    return isKnown(currency) ? 2 : 0;
}

int Money::denom(Currency currency)
{
    return isKnown(currency) ? 100 : 0;
}

Money::Currency Money::currencyFromString(const QString &code)
{
    for (const CurrencyInfo &info : kCurrencies) {
        // The comparison ignores case, so "eur" and "Eur" both give EUR.
        if (code.compare(QLatin1String(info.code), Qt::CaseInsensitive) == 0)
            return info.currency;
    }
    return None;
}

QString Money::currencyToString(const Currency &currency)
{
    const CurrencyInfo *info = infoOf(currency);
    return info ? QString::fromLatin1(info->code) : QString();
}

QString Money::currencySymbol(const Currency &currency)
{
    const CurrencyInfo *info = infoOf(currency);
    if (!info)
        return {};
    // The symbol comes from the locale built from the entry's language and territory, so its form
    // follows Qt's locale data.
    return QLocale(info->language, info->territory).currencySymbol(QLocale::CurrencySymbol);
}

QString Money::currencySymbol(const QString &code)
{
    return currencySymbol(currencyFromString(code));
}

bool Money::operator==(const Money &other) const
{
    // The amounts are compared as exact doubles, so 0.1 + 0.2 does not equal 0.3.
    return currency == other.currency && amount == other.amount;
}

QDebug operator<<(QDebug debug, const Money &money)
{
    // The saver restores the stream's spacing after nospace(); only the amount is printed, never
    // the currency.
    QDebugStateSaver saver(debug);
    debug.nospace() << money.toDouble();
    return debug;
}
