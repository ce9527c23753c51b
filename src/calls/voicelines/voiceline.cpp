/*
 * Holds one call's display state and three QElapsedTimers. Active time runs from connection
 * through holds, plus a base in seconds the engine may report; paused time runs only while on
 * hold; conference time runs from the last move into the conference. Each time is computed from
 * its timer at every read and wrapped into a QTime.
 */
#include "voiceline.h"

namespace {

QTime sinceMidnight(qint64 milliseconds)
{
    // Wraps at a day: 90,061,000 ms (25 h 1 min 1 s) reads as 01:01:01.
    return QTime(0, 0).addMSecs(int(milliseconds % (24 * 3600 * 1000)));
}

} // namespace

VoiceLine::VoiceLine(const CallDescription &description, QSharedPointer<QObject> contactInformation)
    : m_callId(description.id())
    , m_phoneNumber(description.number())
    , m_direction(description.incoming() ? Incoming : Outgoing)
    , m_diversionNumber(description.diversion())
    , m_contactInformation(std::move(contactInformation))
{ }

VoiceLine::~VoiceLine() = default;

QTime VoiceLine::activeTime() const
{
    if (!m_activeTimer.isValid())
        return QTime(0, 0);
    // Example: after setActiveTime(120) and 5,000 ms more, this is 125,000 ms, shown as 00:02:05.
    return sinceMidnight(m_activeTimer.elapsed() + qint64(m_activeTimeBase) * 1000);
}

QTime VoiceLine::pausedTime() const
{
    // A line that has left Paused reads zero, not the length of its last hold.
    if (m_state != Paused || !m_pausedTimer.isValid())
        return QTime(0, 0);
    return sinceMidnight(m_pausedTimer.elapsed());
}

QTime VoiceLine::inConferenceTime() const
{
    if (!m_inConferenceTimer.isValid())
        return QTime(0, 0);
    return sinceMidnight(m_inConferenceTimer.elapsed());
}

void VoiceLine::setState(State state)
{
    if (state == m_state)
        return;
    // A resume does not restart the active time: it runs through holds.
    if (state == Connected && m_state != Paused)
        m_activeTimer.restart();
    if (state == Paused)
        m_pausedTimer.restart();
    m_state = state;
    emit stateChanged();
}

void VoiceLine::setViewState(ViewState viewState)
{
    if (viewState == m_viewState)
        return;
    if (viewState == ViewMovedToConf)
        m_inConferenceTimer.restart();
    m_viewState = viewState;
    emit viewStateChanged();
}

void VoiceLine::setCallError(CallErrors::TYPE error)
{
    m_callError = error;
}

void VoiceLine::setInConference(bool inConference)
{
    if (inConference == m_inConference)
        return;
    m_inConference = inConference;
    emit inConferenceChanged();
}

void VoiceLine::setAutoResume(bool autoResume)
{
    if (autoResume == m_autoResume)
        return;
    m_autoResume = autoResume;
    emit autoResumeChanged();
}

void VoiceLine::setActiveTime(int seconds)
{
    // Counting restarts now, so activeTime() adds the engine's seconds to the time since this
    // call.
    m_activeTimer.restart();
    m_activeTimeBase = seconds;
}

void VoiceLine::setCallQuality(float quality)
{
    // A NaN on either side compares unequal, so it counts as a change.
    if (quality == m_callQuality)
        return;
    m_callQuality = quality;
    emit callQualityChanged(quality);
}
