/*
 * Gathers the six formatters behind one object, so a page needs a single context property. Each is
 * a child made in the constructor and exposed read-only.
 */
#pragma once

#include "briefnumberformatter.h"
#include "commonformatter.h"
#include "datetimeformatter.h"
#include "moneyformatter.h"
#include "numberformatter.h"
#include "tariffformatter.h"

#include <QObject>

// One formatter of each kind, for the pages: context.formatter.money.format(...).
class Formatter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CommonFormatter *common READ common CONSTANT)
    Q_PROPERTY(DateTimeFormatter *dateTime READ dateTime CONSTANT)
    Q_PROPERTY(MoneyFormatter *money READ money CONSTANT)
    Q_PROPERTY(TariffFormatter *tariff READ tariff CONSTANT)
    Q_PROPERTY(NumberFormatter *number READ number CONSTANT)
    Q_PROPERTY(BriefNumberFormatter *briefNumber READ briefNumber CONSTANT)

public:
    explicit Formatter(QObject *parent = nullptr);

    // The pointers are set once in the constructor and never reassigned, which is what the
    // CONSTANT properties promise the QML engine.
    CommonFormatter *common() const { return m_common; }
    DateTimeFormatter *dateTime() const { return m_dateTime; }
    MoneyFormatter *money() const { return m_money; }
    TariffFormatter *tariff() const { return m_tariff; }
    NumberFormatter *number() const { return m_number; }
    BriefNumberFormatter *briefNumber() const { return m_briefNumber; }

private:
    // Owned through Qt parenting; nothing here deletes them explicitly.
    CommonFormatter *m_common;
    DateTimeFormatter *m_dateTime;
    MoneyFormatter *m_money;
    TariffFormatter *m_tariff;
    NumberFormatter *m_number;
    BriefNumberFormatter *m_briefNumber;
};
