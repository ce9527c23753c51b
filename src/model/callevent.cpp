/*
 * Builds call records from a time of day or a second count and stores either one as whole
 * non-negative seconds. It also gives the history's clone mechanism member-wise copies.
 */
#include "callevent.h"

#include "typeregistrars.h"

namespace {

const QmlUncreatableTypeRegistrar<CallEvent> s_callEventQmlRegistrar("ZEL.ViewModel", 1, 0, "CallEvent",
                                                                     "CallEvent need just use CallKind enum");

} // namespace

CallEvent::CallEvent(qint64 id, QDateTime time, const PhoneNumberString &number, bool seen, CallKind callKind,
                     QTime duration, QString dtmf, QString recordFileName, QObject *parent)
    : HistoryEvent(id, std::move(time), number, seen, parent)
    , m_callKind(callKind)
    , m_durationSeconds(duration.isValid() ? QTime(0, 0).secsTo(duration) : 0)
    , m_dtmf(std::move(dtmf))
    , m_recordFileName(std::move(recordFileName))
{ }

CallEvent::CallEvent(qint64 id, QDateTime time, const PhoneNumberString &number, bool seen, CallKind callKind,
                     qint64 durationSeconds, QString dtmf, QString recordFileName, QObject *parent)
    : HistoryEvent(id, std::move(time), number, seen, parent)
    , m_callKind(callKind)
    , m_durationSeconds(qMax<qint64>(0, durationSeconds))
    , m_dtmf(std::move(dtmf))
    , m_recordFileName(std::move(recordFileName))
{ }

CallEvent *CallEvent::createClone() const
{
    // The defaulted copy constructor copies kind, duration, DTMF and file name along with the base
    // part.
    return new CallEvent(*this);
}
