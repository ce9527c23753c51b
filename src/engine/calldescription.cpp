/*
 * Builds and compares the value that call signals carry. The constructor turns the outgoing flag
 * into the direction enum, and two descriptions are equal only when all six fields match,
 * including the id.
 */
#include "calldescription.h"

CallDescription::CallDescription(const QString &id, const PhoneNumberString &number, bool outgoing,
                                 bool hasVideo, const QString &voipPushId, const QString &diversion)
    : m_id(id)
    , m_number(number)
    , m_direction(outgoing ? OUTGOING : INCOMING)
    , m_hasVideo(hasVideo)
    , m_voipPushId(voipPushId)
    , m_diversion(diversion)
{ }

bool CallDescription::operator==(const CallDescription &other) const
{
    return m_id == other.m_id && m_number == other.m_number && m_direction == other.m_direction
        && m_hasVideo == other.m_hasVideo && m_voipPushId == other.m_voipPushId
        && m_diversion == other.m_diversion;
}
