/*
 * Pairs a Money amount with a tariff kind, as a value type compared by both fields.
 */
#pragma once

#include "money.h"

#include <QMetaType>

// A price with the kind of tariff it belongs to.
class Tariff
{
public:
    enum Type { None = 0, PerMinute = 1, Limited = 2 };

    Tariff() = default;
    Tariff(Money moneyValue, Type typeValue);

    // Both parts must be empty: a None tariff with a price, or a priced kind with empty money, is
    // not empty.
    bool isEmpty() const { return money.isEmpty() && type == None; }
    bool isLimited() const { return type == Limited; }

    bool operator==(const Tariff &other) const { return type == other.type && money == other.money; }
    bool operator!=(const Tariff &other) const { return !(*this == other); }

    Money money;
    Type type = None;
};

Q_DECLARE_METATYPE(Tariff)
