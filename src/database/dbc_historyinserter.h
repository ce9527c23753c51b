#pragma once

#include "databasecommandbasic.h"
#include "historyevent.h"

// Stores a history event for an account, from a clone taken at construction.
// An event without an id of its own (0 or below) gets the next free id from
// the database in the same statement that stores it, so events stored close
// together never collide; stored() tells which.
class DBC_HistoryInserter : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    DBC_HistoryInserter(QSharedPointer<const HistoryEvent> event, int accountId);
    ~DBC_HistoryInserter() override;

    void run() override;

signals:
    // Only after both rows of the event were committed.
    void stored(qint64 eventId);

private:
    HistoryEventPtr_t m_event;
    int m_accountId;
};
