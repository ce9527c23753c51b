#pragma once

#include "aggregatehistoryevent.h"
#include "historyevent.h"

#include <QObject>

// The changes the history manager makes to the grouped history. Each returns
// once the model's views have seen the change.
class AggregateHistoryModelControlIface
{
public:
    virtual void clear() = 0;
    // Rebuilds every group from the events, newest first.
    virtual void setItems(const QList<HistoryEventPtr_t> &events) = 0;
    virtual void addNewItemIfPossible(QSharedPointer<const HistoryEvent> event) = 0;
    virtual void
    deleteEventsFromHistoryIfPossible(const QList<QSharedPointer<const AggregateHistoryEvent>> &groups) = 0;
    virtual void deleteEventsFromHistoryIfPossible(const QList<int> &eventIds) = 0;
    // Announce the rows of the groups holding these events (their shared
    // flags changed elsewhere).
    virtual void updateEvents(const QList<QSharedPointer<const HistoryEvent>> &events) = 0;
    virtual void updateEvents() = 0;
    virtual void updateEvent(int eventId) = 0;

protected:
    ~AggregateHistoryModelControlIface() = default;
};

Q_DECLARE_INTERFACE(AggregateHistoryModelControlIface, "zel.AggregateHistoryModelControlIface")
