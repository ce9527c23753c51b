#pragma once

#include "databasecommandbasic.h"
#include "historyevent.h"

#include <QVariantHash>

// Looks up the extended data of a history event. Only text messages have
// any, and this system keeps no message texts in its history (it records
// calls only), so the lookup finds nothing and, as for every other kind,
// nothing is emitted: the receiver keeps what it shows.
class DBC_HistoryExtDataLoader : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    DBC_HistoryExtDataLoader(int eventId, HistoryEvent::EventKind kind);
    ~DBC_HistoryExtDataLoader() override;

    void run() override;

signals:
    void extDataLoaded(int eventId, HistoryEvent::EventKind eventKind, QVariantHash extData);

private:
    int m_eventId;
    HistoryEvent::EventKind m_kind;
};
