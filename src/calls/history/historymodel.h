#pragma once

#include "historyevent.h"
#include "historymodelcontroliface.h"
#include "safethreadabstractlistmodel.h"

// The local history of the current account, one row per event, newest first.
// Lives in the thread of its views; the history manager changes it from the
// interactor's worker thread through HistoryModelControlIface, whose
// operations return once the views have seen the change.
//
// The event objects are shared with the grouped history, which reads their
// seen flag and text under its own lock: a model that shares them names that
// lock with shareEventsWith(), and the flags are written holding both locks
// (the companion's first).
class HistoryModel : public SafeThreadAbstractListModel, public HistoryModelControlIface
{
    Q_OBJECT
    Q_INTERFACES(HistoryModelControlIface)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles {
        DateTimeRole = Qt::UserRole + 1,
        DateRole,
        TimeRole,
        ContactNumberRole,
        SeenFlagRole,
        EventKindRole,
        EventIdRole,
        CallEventDurationRole,
        CallEventKindRole,
    };
    Q_ENUM(Roles)

    explicit HistoryModel(QObject *parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }

    // Null outside the list.
    HistoryEventPtr_t item(int row) const;
    HistoryEventPtr_t itemById(int eventId) const;
    HistoryEventPtrList_t items() const;

    // Set before the first change; the lock outlives this model.
    void shareEventsWith(QReadWriteLock *companionLock) { m_companionLock = companionLock; }

    void setItems(QList<HistoryEventPtr_t> &events) override;
    void setItems(const HistoryEventPtrList_t &events);
    void addNewItem(HistoryEventPtr_t &event) override;
    void addNewItem(const HistoryEventPtr_t &event);
    // Events older than every listed one, newest first, below the list.
    void appendOlderItems(const HistoryEventPtrList_t &events);
    bool setItemExtData(int eventId, HistoryEvent::EventKind kind, const QVariantHash &extData) override;
    void deleteEventsFromHistory(const QList<QSharedPointer<const HistoryEvent>> &events) override;
    void deleteEventsFromHistory(const QList<int> &eventIds) override;
    void deleteEventsFromHistoryByKind(HistoryEvent::EventKind kind) override;
    void setSeenEvents(const QList<QSharedPointer<const HistoryEvent>> &events, bool seen) override;
    void setSeenEventsByKind(HistoryEvent::EventKind kind) override;

Q_SIGNALS:
    void countChanged();

private:
    // Runs a change of the shared events' fields under both locks.
    template<typename Change> void changeSharedEvents(Change &&change);
    // Removes the rows the predicate picks, announced as a reset.
    template<typename Pick> void removeRows(Pick &&pick);
    void announceRows(int first, int last, const QList<int> &roles);

    HistoryEventPtrList_t m_events;
    QReadWriteLock *m_companionLock = nullptr;
};
