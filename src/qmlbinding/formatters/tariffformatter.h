#pragma once

#include "moneyformatter.h"
#include "tariff.h"

#include <QObject>
#include <QString>

// Tariffs: the price and the period it is charged for ("min"), filled into a
// sentence with two place markers. Stateless.
class TariffFormatter : public QObject
{
    Q_OBJECT

public:
    enum Format {
        FormatDefault = 0,
    };
    Q_ENUM(Format)

    explicit TariffFormatter(QObject *parent = nullptr);

    Q_INVOKABLE QString format(const QString &s, const Tariff &tariff, MoneyFormatter *moneyFormatter,
                               TariffFormatter::Format f = FormatDefault) const;
};
