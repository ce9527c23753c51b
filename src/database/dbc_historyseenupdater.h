#pragma once

#include "databasecommandbasic.h"
#include "historyevent.h"

// Marks history events seen or not seen: every event of a kind of an
// account (always seen), or given events. Two or more are one transaction.
class DBC_HistorySeenUpdater : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    DBC_HistorySeenUpdater(HistoryEvent::EventKind kind, int accountId);
    DBC_HistorySeenUpdater(const QList<QSharedPointer<const HistoryEvent>> &events, bool seen);
    ~DBC_HistorySeenUpdater() override;

    void run() override;

private:
    bool m_byKind;
    HistoryEvent::EventKind m_kind = HistoryEvent::Calls;
    int m_accountId = -1;
    bool m_seen = true;
    QList<int> m_eventIds;
};
