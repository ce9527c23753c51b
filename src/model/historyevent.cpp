/*
 * Holds one call-history entry: its id, time, number and seen state. It registers the event types
 * for QML and for use in QVariant and queued signals. It asks at most once per object for its
 * extended data, through the needLoadExtendedData signal.
 */
#include "historyevent.h"

#include "typeregistrars.h"

namespace {

const QmlUncreatableTypeRegistrar<HistoryEvent>
    s_historyEventQmlRegistrar("ZEL.ViewModel", 1, 0, "HistoryEvent",
                               "HistoryEvent need just use EventKind enum");
const TypeRegistrar<HistoryEventPtr_t> s_historyEventPtrRegistrar("HistoryEventPtr_t");
const TypeRegistrar<HistoryEventConstPtr_t> s_historyEventConstPtrRegistrar("HistoryEventConstPtr_t");
const TypeRegistrar<HistoryEventPtrList_t> s_historyEventPtrListRegistrar("HistoryEventPtrList_t");
const TypeRegistrar<HistoryEventConstPtrList_t>
    s_historyEventConstPtrListRegistrar("HistoryEventConstPtrList_t");
const TypeRegistrar<HistoryEvent::EventKind> s_eventKindRegistrar("HistoryEvent::EventKind");

} // namespace

HistoryEvent::HistoryEvent(qint64 id, QDateTime time, const PhoneNumberString &number, bool seen,
                           QObject *parent)
    : QObject(parent)
    , m_id(id)
    , m_time(std::move(time))
    , m_number(number)
    , m_seen(seen)
{ }

// A copy gets no parent but keeps the request flag, so copying an event that already asked does
// not make the copy ask again.
HistoryEvent::HistoryEvent(const HistoryEvent &other)
    : QObject(nullptr)
    , m_id(other.m_id)
    , m_time(other.m_time)
    , m_number(other.m_number)
    , m_seen(other.m_seen)
    , m_extendedDataRequested(other.m_extendedDataRequested)
{ }

void HistoryEvent::sendLoadExtendedDataQuery() const
{
    // The flag is mutable state set inside a const method; after the first call every later call
    // returns here without emitting.
    if (m_extendedDataRequested)
        return;
    // The signal carries the id as an int together with kind(), so a receiver can tell which entry
    // to load data for and of what kind.
    emit needLoadExtendedData(int(m_id), kind());
    m_extendedDataRequested = true;
}
