#pragma once

#include "databasecommandbasic.h"
#include "historyevent.h"

// Loads the call history of an account above a given event id, newest
// first. The events are handed over on the application's main thread.
class DBC_HistoryLoader : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    DBC_HistoryLoader(int accountId, int lowerEventId);
    ~DBC_HistoryLoader() override;

    void run() override;

signals:
    // The largest event id over every account; -1 when it cannot be read.
    // Always comes before reloaded.
    void maxEventIdLoaded(int maxEventId);
    void reloaded(HistoryEventPtrList_t list);

private:
    int m_accountId;
    int m_lowerEventId;
};
