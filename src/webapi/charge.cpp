/*
 * Holds one product charge. Each setter emits its change signal only when the new value differs,
 * so setting the same value again is silent. Both pointer types are registered by name when the
 * program loads.
 */
#include "charge.h"

#include "typeregistrars.h"

#include <cmath>

namespace {
const TypeRegistrar<Charge::ChargePtr> registerChargePtr("Charge::ChargePtr");
const TypeRegistrar<Charge::ChargeList> registerChargeList("ChargeList");
} // namespace

Charge::Charge(const Money &cost, const QString &name, const QString &title)
    : m_cost(cost)
    , m_name(name)
    , m_title(title)
{ }

void Charge::setCost(const Money &cost)
{
    // A NaN amount equals nothing, itself included: it always counts as new.
    if (cost.currency == m_cost.currency && cost.amount == m_cost.amount)
        return;
    m_cost = cost;
    Q_EMIT costChanged(m_cost);
}

void Charge::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT nameChanged(m_name);
}

void Charge::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT titleChanged(m_title);
}
