#pragma once

#include "databasecommandbasic.h"
#include "historyevent.h"
#include "historyreadposition.h"

// Reads one page of an account's calls in the list's order, after a
// position (from the top for a position not started). A screen reads the
// calls it shows first and the rest with a second loader from the position
// the first answered, so that commands posted in between (a delete, the
// calls marked seen, a new call stored) are already in what the second
// reads. The events are handed over on the application's main thread.
class DBC_HistoryPageLoader : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    // A negative limit reads every call after the position.
    DBC_HistoryPageLoader(int accountId, int limit, const HistoryReadPosition &after);
    ~DBC_HistoryPageLoader() override;

    void run() override;

signals:
    // The largest event id over every account, as DBC_HistoryLoader reports
    // it; only for a page from the top, and before its page.
    void maxEventIdLoaded(int maxEventId);
    // The calls and the position of the last one; complete when the page
    // holds every call left after the position.
    void pageLoaded(HistoryEventPtrList_t events, HistoryReadPosition end, bool complete);

private:
    int m_accountId;
    int m_limit;
    HistoryReadPosition m_after;
};
