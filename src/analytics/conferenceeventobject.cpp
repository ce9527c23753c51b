/*
 * Keeps the number of lines in a conference episode: it goes up on each ConferenceAddCall and down
 * on each ConferenceRemoveCall.
 */
#include "conferenceeventobject.h"

#include "analyticslog.h"

void ConferenceEventObject::changeState(const SimpleEventData &notification)
{
    if (notification.name() == SimpleEventData::ConferenceAddCall)
        incrementCall();
    else if (notification.name() == SimpleEventData::ConferenceRemoveCall)
        decrementCall();
}

void ConferenceEventObject::incrementCall()
{
    ++m_calls;
}

void ConferenceEventObject::decrementCall()
{
    // A removal at 0 leaves the count at 0 and logs a critical message naming this function.
    if (m_calls > 0)
        --m_calls;
    else
        qCCritical(lcAnalytics).noquote() << Q_FUNC_INFO;
}
