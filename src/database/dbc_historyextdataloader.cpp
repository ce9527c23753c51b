/*
 * Only logs a debug line for a message event and returns at once for every other kind;
 * extDataLoaded is never emitted.
 */
#include "dbc_historyextdataloader.h"

#include "databaselog.h"

DBC_HistoryExtDataLoader::DBC_HistoryExtDataLoader(int eventId, HistoryEvent::EventKind kind)
    : m_eventId(eventId)
    , m_kind(kind)
{ }

DBC_HistoryExtDataLoader::~DBC_HistoryExtDataLoader() = default;

void DBC_HistoryExtDataLoader::run()
{
    if (m_kind != HistoryEvent::Messages)
        return;
    qCDebug(lcDatabase) << Q_FUNC_INFO << "no message text is stored for event" << m_eventId;
}
