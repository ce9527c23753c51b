/*
 * Implements NewNumber's constructor and property setters. Each setter stores the new value and
 * emits its change signal only when the value differs, so repeated equal writes wake no listener.
 * Money values are compared by currency and amount through sameMoney.
 */
#include "newnumber.h"

#include "typeregistrars.h"

namespace {
// Both objects are built during static initialization, one for the pointer type and one for the
// list type, each named by its full type text.
const TypeRegistrar<NewNumber::NewNumberPtr> registerNewNumberPtr("NewNumber::NewNumberPtr");
const TypeRegistrar<NewNumber::NewNumberList> registerNewNumberList("NewNumber::NewNumberList");

// A NaN amount equals nothing, itself included: it always counts as new.
bool sameMoney(const Money &a, const Money &b)
{
    return a.currency == b.currency && a.amount == b.amount;
}
} // namespace

NewNumber::NewNumber(const QString &number, const QString &type, const Money &licenseFee,
                     const Money &initialPayment, const Money &mgp)
    : m_number(number)
    , m_type(type)
    , m_licenseFee(licenseFee)
    , m_initialPayment(initialPayment)
    , m_mgp(mgp)
{ }

void NewNumber::setNumber(const QString &number)
{
    if (number == m_number)
        return;
    m_number = number;
    // The signal is emitted after the assignment, so a slot that calls number() sees the new text.
    Q_EMIT numberChanged(m_number);
}

void NewNumber::setType(const QString &type)
{
    if (type == m_type)
        return;
    m_type = type;
    Q_EMIT typeChanged(m_type);
}

void NewNumber::setLicenseFee(const Money &licenseFee)
{
    if (sameMoney(licenseFee, m_licenseFee))
        return;
    m_licenseFee = licenseFee;
    Q_EMIT licenseFeeChanged(m_licenseFee);
}

void NewNumber::setInitialPayment(const Money &initialPayment)
{
    if (sameMoney(initialPayment, m_initialPayment))
        return;
    m_initialPayment = initialPayment;
    Q_EMIT initialPaymentChanged(m_initialPayment);
}

void NewNumber::setMgp(const Money &mgp)
{
    if (sameMoney(mgp, m_mgp))
        return;
    m_mgp = mgp;
    Q_EMIT mgpChanged(m_mgp);
}
