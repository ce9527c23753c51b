#pragma once

#include "money.h"

#include <QObject>
#include <QString>
#include <QVariant>

// Amounts of money: the digits, one blank and the currency symbol, filled into
// a sentence with one place marker ("%1" gives the amount alone). Stateless.
class MoneyFormatter : public QObject
{
    Q_OBJECT

public:
    enum Format {
        FormatDefault = 0, // the currency's decimals
        FormatAdaptive = 1, // no decimals for a whole amount
    };
    Q_ENUM(Format)

    explicit MoneyFormatter(QObject *parent = nullptr);

    Q_INVOKABLE QString format(const QString &s, const Money &money,
                               MoneyFormatter::Format f = FormatDefault) const;
    Q_INVOKABLE QString format(const QString &s, const QVariant &money,
                               MoneyFormatter::Format f = FormatDefault) const;
};
