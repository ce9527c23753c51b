/*
 * Defines the Tariff constructor and constructs a static TypeRegistrar for Tariff.
 */
#include "tariff.h"

#include "typeregistrars.h"

namespace {

const TypeRegistrar<Tariff> s_tariffRegistrar("Tariff");

} // namespace

Tariff::Tariff(Money moneyValue, Type typeValue)
    : money(moneyValue)
    , type(typeValue)
{ }
