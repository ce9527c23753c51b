/*
 * Answers whether a number's presence changed since last reported, remembering each new value per
 * number.
 */
#include "statusfilter.h"

bool StatusFilter::checkNeedUpdate(const PhoneNumberString &phone, int status)
{
    const auto known = m_lastStatuses.constFind(phone);
    if (known != m_lastStatuses.constEnd() && known.value() == status)
        return false;
    m_lastStatuses.insert(phone, status);
    return true;
}
