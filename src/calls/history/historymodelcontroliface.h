#pragma once

#include "historyevent.h"

#include <QObject>
#include <QVariantHash>

// The changes the history manager makes to the flat history. Each returns
// once the model's views have seen the change.
class HistoryModelControlIface
{
public:
    virtual void setItems(QList<HistoryEventPtr_t> &events) = 0;
    virtual void addNewItem(HistoryEventPtr_t &event) = 0;
    // Whether the event with the id and kind took the data.
    virtual bool setItemExtData(int eventId, HistoryEvent::EventKind kind, const QVariantHash &extData) = 0;
    // Removes the rows holding these very objects (not events equal by id).
    virtual void deleteEventsFromHistory(const QList<QSharedPointer<const HistoryEvent>> &events) = 0;
    // For each id, the first row with it.
    virtual void deleteEventsFromHistory(const QList<int> &eventIds) = 0;
    virtual void deleteEventsFromHistoryByKind(HistoryEvent::EventKind kind) = 0;
    // Matches the model's events by id.
    virtual void setSeenEvents(const QList<QSharedPointer<const HistoryEvent>> &events, bool seen) = 0;
    virtual void setSeenEventsByKind(HistoryEvent::EventKind kind) = 0;

protected:
    ~HistoryModelControlIface() = default;
};

Q_DECLARE_INTERFACE(HistoryModelControlIface, "zel.HistoryModelControlIface")
