#pragma once

#include "historyevent.h"
#include "safethreadabstractlistmodel.h"

// The local history of the current account, one row per event, newest first.
// Lives in the thread of its views; the history manager changes it from the
// interactor's worker thread through the operations below, each of which
// returns once the views have seen the change.
class HistoryModel : public SafeThreadAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count CONSTANT)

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
    HistoryEventPtrList_t items() const;

    void setItems(const HistoryEventPtrList_t &events);
    // At row 0.
    void addNewItem(const HistoryEventPtr_t &event);
    // Marks every event of the kind seen; one change over the rows touched.
    void setSeenEventsByKind(HistoryEvent::EventKind kind);

private:
    HistoryEventPtrList_t m_events;
};
