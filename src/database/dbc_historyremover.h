#pragma once

#include "aggregatehistoryevent.h"
#include "databasecommandbasic.h"
#include "historyevent.h"

// Deletes history events, with their call details, by kind for an account
// or by id. Two or more deletions are one transaction.
class DBC_HistoryRemover : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    DBC_HistoryRemover(HistoryEvent::EventKind kind, int accountId);
    explicit DBC_HistoryRemover(const QList<QSharedPointer<const AggregateHistoryEvent>> &rows);
    explicit DBC_HistoryRemover(const QList<int> &eventIds);
    ~DBC_HistoryRemover() override;

    void run() override;

private:
    void removeByKind();
    void removeByIds();

    bool m_byKind;
    HistoryEvent::EventKind m_kind = HistoryEvent::Calls;
    int m_accountId = -1;
    QList<int> m_eventIds;
};
