#pragma once

#include "historyevent.h"

// One row of the grouped call history: a run of consecutive events with one
// number. The list runs from the event accepted last (front) to the master,
// the event the aggregate was built from (back). The events are shared with
// the flat history.
class AggregateHistoryEvent : public QObject
{
    Q_OBJECT

public:
    // The master must not be null.
    AggregateHistoryEvent(HistoryEventConstPtr_t master, QObject *parent);

    // Accepts the event in front when its number equals the master's (the
    // PhoneNumberString match). Checks neither kind nor time. An aggregate
    // whose events were all deleted accepts nothing.
    bool appendIfPossible(HistoryEventConstPtr_t event);

    HistoryEventConstPtr_t getMasterEvent() const;
    HistoryEventConstPtr_t getLastEvent() const;
    int getCount() const { return int(m_events.size()); }
    HistoryEventConstPtrList_t getEvents() const { return m_events; }
    // Removes the first event (front to back) with the id.
    bool deleteEvent(int id);

private:
    HistoryEventConstPtrList_t m_events;
};
