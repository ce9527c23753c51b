#pragma once

#include "eventobject.h"
#include "money.h"

// One card payment, with the amount the user last tried.
class PaymentEventObject : public EventObject
{
public:
    using EventObject::EventObject;

    void setMoney(const Money &money) { m_money = money; }
    Money money() const { return m_money; }

private:
    Money m_money;
};
