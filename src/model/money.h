#pragma once

#include <QMetaType>
#include <QString>

class QDebug;

// An amount with its currency, as the operator's billing reports it.
class Money
{
public:
    // Any other value behaves as None, except that only 0 counts as "no
    // currency" for isEmpty().
    enum Currency { None = 0, RUB = 1, KGS = 2, EUR = 3, CZK = 4, PLN = 5 };

    Money() = default;
    Money(double amount, Currency currency);

    // Amount exactly 0.0 and no currency; 0 roubles are a balance, not empty.
    bool isEmpty() const;
    // Decimal places to show: 2 for a known currency, 0 otherwise.
    int precision() const;
    double toDouble() const { return amount; }

    // Minor units in one main unit: 100 for a known currency, 0 otherwise.
    static int denom(Currency currency);
    // Case-insensitive three-letter code; anything else gives None.
    static Currency currencyFromString(const QString &code);
    static QString currencyToString(const Currency &currency);
    static QString currencySymbol(const Currency &currency);
    static QString currencySymbol(const QString &code);

    bool operator==(const Money &other) const;
    bool operator!=(const Money &other) const { return !(*this == other); }
    // By amount only, whatever the currencies.
    bool operator<(const Money &other) const { return toDouble() < other.toDouble(); }

    double amount = 0.0;
    Currency currency = None;
};

QDebug operator<<(QDebug debug, const Money &money);

Q_DECLARE_METATYPE(Money)
