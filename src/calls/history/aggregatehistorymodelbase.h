#pragma once

#include "aggregatecreatorsalgorithms.h"
#include "aggregatehistorymodelcontroliface.h"
#include "phonenumber.h"
#include "safethreadabstractlistmodel.h"

#include <memory>

// The grouped history: one row per group of events, newest group first; a
// pluggable builder decides the groups. Lives in the thread of its views; the
// history manager changes it from the worker thread through
// AggregateHistoryModelControlIface, each change announced around it in the
// model's thread (docs/threaded-models.md).
//
// The groups hold the flat history's event objects; their seen flags are
// changed by the flat model, which then takes this model's lock as well, and
// this model only announces the change.
//
// The delete selection is kept per group, not per row, so it follows a group
// when rows are inserted or removed above it, and goes with the group.
class AggregateHistoryModelBase : public SafeThreadAbstractListModel, public AggregateHistoryModelControlIface
{
    Q_OBJECT
    Q_INTERFACES(AggregateHistoryModelControlIface)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        RoleTime = Qt::UserRole + 1,
        RoleCount,
        RolePhone,
        RoleDeleteFlag,
        RoleEventSeen,
        RoleEventId,
        RoleEventKind,
    };
    Q_ENUM(Role)

    explicit AggregateHistoryModelBase(QObject *parent = nullptr);
    // Takes over the builder.
    AggregateHistoryModelBase(AggregateCreatorsAlgorithms::CreatorIface *creator, QObject *parent);
    ~AggregateHistoryModelBase() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }

    void clear() override;
    void setItems(const QList<HistoryEventPtr_t> &events) override;
    void addNewItemIfPossible(QSharedPointer<const HistoryEvent> event) override;
    // Calls older than every listed one, newest first, grouped below the
    // listed groups: the rows end as setItems() of the whole list builds
    // them. The oldest listed group may go on among them; its row then
    // holds the group built again and is announced as changed.
    void appendOlderItems(const QList<HistoryEventPtr_t> &events);
    void deleteEventsFromHistoryIfPossible(
        const QList<QSharedPointer<const AggregateHistoryEvent>> &groups) override;
    void deleteEventsFromHistoryIfPossible(const QList<int> &eventIds) override;
    void updateEvents(const QList<QSharedPointer<const HistoryEvent>> &events) override;
    void updateEvents() override;
    void updateEvent(int eventId) override;

    // The group list itself, for code that holds the lock already.
    const QList<QSharedPointer<AggregateHistoryEvent>> &getAggregateEvents() const { return m_groups; }
    // Null outside the list.
    QSharedPointer<AggregateHistoryEvent> getItem(int row) const;
    // The first group, newest first, whose newest event has the number.
    QSharedPointer<AggregateHistoryEvent> getItem(const PhoneNumberString &number) const;
    // The group holding the event with the id; null when none does.
    QSharedPointer<AggregateHistoryEvent> groupOfEvent(qint64 eventId) const;
    PhoneNumberString getNumberByHistoryIndex(int row) const;
    PhoneNumber getFullNumberByHistoryIndex(int row) const;

    void switchDeleteFlag(int row);
    void resetDeleteFlags();
    QList<QSharedPointer<const AggregateHistoryEvent>> getToDeleteHistoryList() const;

Q_SIGNALS:
    void countChanged();

private:
    using Groups = QList<QSharedPointer<AggregateHistoryEvent>>;
    // The first row, newest first, whose group holds an event with the id; -1.
    int rowOfEvent(qint64 eventId) const;
    // Drops the selection of groups no longer listed; under the write lock.
    void forgetRemovedGroups();
    void announceRows(int first, int last);
    // Rebuilds the groups, announced as a reset.
    void rebuild(const QList<HistoryEventPtr_t> &events);

    Groups m_groups;
    QHash<const AggregateHistoryEvent *, bool> m_deleteFlags;
    std::unique_ptr<AggregateCreatorsAlgorithms::CreatorIface> m_creator;
};
