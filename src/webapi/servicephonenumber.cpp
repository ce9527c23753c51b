/*
 * Registers the number's pointer, list and status types with the meta-type system and implements
 * the property setters. Each setter stores the new value and emits its change signal only when the
 * value differs from the stored one, so setting the same value twice emits once.
 */
#include "servicephonenumber.h"

#include "typeregistrars.h"

namespace {
const TypeRegistrar<ServicePhoneNumber::ServicePhoneNumberPtr>
    registerNumberPtr("ServicePhoneNumber::ServicePhoneNumberPtr");
const TypeRegistrar<ServicePhoneNumber::ServicePhoneNumberList>
    registerNumberList("ServicePhoneNumber::ServicePhoneNumberList");
const TypeRegistrar<ServicePhoneNumber::Status> s_serviceNumberStatusRegistrar("ServicePhoneNumber::Status");
} // namespace

// Fields are set directly here, so no change signal fires for the initial values.
ServicePhoneNumber::ServicePhoneNumber(const QString &number, const Money &cost, Status status,
                                       const QString &description, const QDateTime &deleteTime)
    : m_number(number)
    , m_cost(cost)
    , m_description(description)
    , m_status(status)
    , m_deleteTime(deleteTime)
{ }

void ServicePhoneNumber::setNumber(const QString &number)
{
    if (number == m_number)
        return;
    m_number = number;
    Q_EMIT numberChanged(m_number);
}

void ServicePhoneNumber::setCost(const Money &cost)
{
    // A NaN amount equals nothing, itself included: it always counts as new.
    if (cost.currency == m_cost.currency && cost.amount == m_cost.amount)
        return;
    // Only currency and amount are compared; a change in either replaces the whole Money and
    // emits.
    m_cost = cost;
    Q_EMIT costChanged(m_cost);
}

void ServicePhoneNumber::setDescription(const QString &description)
{
    if (description == m_description)
        return;
    m_description = description;
    Q_EMIT descriptionChanged(m_description);
}

void ServicePhoneNumber::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged(m_status);
}

void ServicePhoneNumber::setDeleteTime(const QDateTime &deleteTime)
{
    if (deleteTime == m_deleteTime)
        return;
    m_deleteTime = deleteTime;
    Q_EMIT deleteTimeChanged(m_deleteTime);
}
