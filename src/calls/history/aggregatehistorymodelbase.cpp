/*
 * Keeps the history as a list of groups, newest first, built from events by the creator, and
 * serves them as a flat list model with one row per group. Readers take the read lock of locker()
 * and writers its write lock. Each change runs through applyInModelThread, with the model's
 * signals emitted outside the lock around each swap of m_groups. Rebuilds and deletions reset the
 * model, a new event inserts or updates one row, and older pages extend the list at its end.
 * Delete flags are kept per group object, not per row, so they follow a group whatever row it
 * holds.
 */
#include "aggregatehistorymodelbase.h"

#include "callevent.h"
#include "callslog.h"

#include <QReadLocker>
#include <QSet>
#include <QWriteLocker>

using AggregateCreatorsAlgorithms::CreatorResult;

// The default builder groups calls only, so other kinds of event never get a row.
AggregateHistoryModelBase::AggregateHistoryModelBase(QObject *parent)
    : AggregateHistoryModelBase(new AggregateCreatorsAlgorithms::CallsCreator, parent)
{ }

AggregateHistoryModelBase::AggregateHistoryModelBase(AggregateCreatorsAlgorithms::CreatorIface *creator,
                                                     QObject *parent)
    : SafeThreadAbstractListModel(parent)
    , m_creator(creator)
{
    // Rows come and go only through these announcements, in this thread.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, this, &AggregateHistoryModelBase::countChanged);
    // A reset may change the count too, for example a rebuild from three groups to none. Moves and
    // dataChanged keep the count, so they are not connected.
    connect(this, &QAbstractItemModel::modelReset, this, &AggregateHistoryModelBase::countChanged);
}

AggregateHistoryModelBase::~AggregateHistoryModelBase() = default;

int AggregateHistoryModelBase::rowCount(const QModelIndex &parent) const
{
    // A flat list: any valid parent has no children.
    if (parent.isValid())
        return 0;
    QReadLocker lock(locker());
    return int(m_groups.size());
}

QVariant AggregateHistoryModelBase::data(const QModelIndex &index, int role) const
{
    QReadLocker lock(locker());
    // Rows outside the list answer an invalid QVariant.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_groups.size())
        return {};
    const QSharedPointer<AggregateHistoryEvent> &group = m_groups.at(index.row());
    // Every role except count and the delete flag is read from the group's newest event.
    const HistoryEventConstPtr_t newest = group->getLastEvent();
    if (!newest)
        return {};
    const auto *call = qobject_cast<const CallEvent *>(newest.data());
    switch (role) {
    case RoleTime:
        return newest->time();
    case RoleCount:
        return group->getCount();
    case RolePhone:
        return QString(newest->number());
    case RoleDeleteFlag:
        // A group that was never switched answers false.
        return m_deleteFlags.value(group.data(), false);
    case RoleEventSeen:
        // -1 marks a newest event that is not a CallEvent, here and for the kind.
        return call ? QVariant(call->isSeen()) : QVariant(-1);
    case RoleEventId:
        return newest->id();
    case RoleEventKind:
        return call ? QVariant(int(call->callKind())) : QVariant(-1);
    default:
        return {};
    }
}

QHash<int, QByteArray> AggregateHistoryModelBase::roleNames() const
{
    return {
        {RoleTime, QByteArrayLiteral("time")},
        {RoleCount, QByteArrayLiteral("count")},
        {RolePhone, QByteArrayLiteral("contact_number")},
        {RoleDeleteFlag, QByteArrayLiteral("delete_flag")},
        {RoleEventSeen, QByteArrayLiteral("event_seen")},
        {RoleEventId, QByteArrayLiteral("event_id")},
        {RoleEventKind, QByteArrayLiteral("event_kind")},
    };
}

void AggregateHistoryModelBase::announceRows(int first, int last)
{
    // Empty roles mean every role changed. Negative or reversed bounds are ignored, so callers may
    // pass -1 from rowOfEvent, or 0 and -1 for an empty list, without checking first.
    if (first >= 0 && last >= first)
        emit dataChanged(index(first), index(last), {});
}

// Callers hold the write lock. Drops the flags of groups no longer listed, so a deleted group
// cannot reappear in getToDeleteHistoryList.
void AggregateHistoryModelBase::forgetRemovedGroups()
{
    if (m_deleteFlags.isEmpty())
        return;
    QSet<const AggregateHistoryEvent *> listed;
    for (const auto &group : std::as_const(m_groups))
        listed.insert(group.data());
    m_deleteFlags.removeIf([&listed](const auto &entry) { return !listed.contains(entry.key()); });
}

void AggregateHistoryModelBase::clear()
{
    // Rebuilding from no events resets to zero rows and drops every delete flag.
    rebuild({});
}

void AggregateHistoryModelBase::setItems(const QList<HistoryEventPtr_t> &events)
{
    rebuild(events);
}

void AggregateHistoryModelBase::rebuild(const QList<HistoryEventPtr_t> &events)
{
    applyInModelThread([this, &events] {
        // Built aside: the builder may change the groups it is handed.
        Groups groups;
        // Events arrive newest first and are fed oldest first, because the builder puts each new
        // group on top. Example with parties A and B: [A3, A2, B1] feeds B1 → [B], then A2 → [A,
        // B], then A3 joins the top group → [A(2), B].
        for (auto event = events.crbegin(); event != events.crend(); ++event)
            m_creator->add2AggregateList(groups, *event);
        beginResetModel();
        {
            QWriteLocker lock(locker());
            m_groups = std::move(groups);
            // Flags survive only for group objects still listed after the swap.
            forgetRemovedGroups();
        }
        endResetModel();
    });
}

void AggregateHistoryModelBase::addNewItemIfPossible(QSharedPointer<const HistoryEvent> event)
{
    // A null event changes nothing.
    if (!event)
        return;
    applyInModelThread([this, &event] {
        Groups groups;
        CreatorResult result;
        {
            // The builder may add the event to a listed group in place.
            QWriteLocker lock(locker());
            // The copy shares the group objects, so a call joined to a group is visible at once;
            // only a new or moved group waits for store().
            groups = m_groups;
            result = m_creator->add2AggregateList(groups, event);
        }
        const auto store = [this, &groups] {
            QWriteLocker lock(locker());
            m_groups = std::move(groups);
        };
        // CallsCreator leaves row at 0, so a new group is inserted as row 0 and a joined group is
        // announced at row 0. NotAdded stores nothing.
        switch (result.action) {
        case CreatorResult::AddedAsNewGroup:
            beginInsertRows(QModelIndex(), result.row, result.row);
            store();
            endInsertRows();
            break;
        case CreatorResult::AddedToGroup:
            store();
            announceRows(result.row, result.row);
            break;
        case CreatorResult::GroupMoved: {
            // beginMoveRows wants the row before which the moved row lands, counted in the old
            // numbering, so moving down needs one more. Example: row 1 moving to final row 3
            // passes 4; row 3 moving to row 1 passes 1.
            const int destination =
                result.destinationRow > result.row ? result.destinationRow + 1 : result.destinationRow;
            // A move onto its own row, or one Qt refuses, is stored without move signals; the
            // destination row is still announced as changed.
            const bool moving = result.row != result.destinationRow
                && beginMoveRows(QModelIndex(), result.row, result.row, QModelIndex(), destination);
            store();
            if (moving)
                endMoveRows();
            announceRows(result.destinationRow, result.destinationRow);
            break;
        }
        default:
            break;
        }
    });
}

void AggregateHistoryModelBase::appendOlderItems(const QList<HistoryEventPtr_t> &events)
{
    // The events must be older than every listed call and come newest first; an empty list changes
    // nothing.
    if (events.isEmpty())
        return;
    applyInModelThread([this, &events] {
        // Built as the whole list would be, oldest first: the older calls,
        // then the calls of the oldest listed group, which is the group on
        // top of what is built.
        QSharedPointer<AggregateHistoryEvent> oldest;
        HistoryEventConstPtrList_t oldestEvents;
        {
            QReadLocker lock(locker());
            if (!m_groups.isEmpty()) {
                oldest = m_groups.last();
                oldestEvents = oldest->getEvents();
            }
        }
        Groups older;
        for (auto event = events.crbegin(); event != events.crend(); ++event)
            m_creator->add2AggregateList(older, *event);
        for (auto event = oldestEvents.crbegin(); event != oldestEvents.crend(); ++event)
            m_creator->add2AggregateList(older, *event);
        // By the builder's rule the oldest listed group's calls end up together in the top built
        // group, joined with older calls of the same party where they meet. Example: oldest listed
        // group A(a2, a1) and older [a0, b0] give b0 → [B], a0 → [A, B], then a1 and a2 join →
        // [A(a2, a1, a0), B]. The last row becomes A with three calls, and B is appended.
        if (oldest && !older.isEmpty()) {
            const int row = int(m_groups.size()) - 1;
            {
                QWriteLocker lock(locker());
                const QSharedPointer<AggregateHistoryEvent> rebuilt = older.takeFirst();
                // The rebuilt group is a new object, so its delete flag is carried over by hand.
                if (m_deleteFlags.contains(oldest.data()))
                    m_deleteFlags.insert(rebuilt.data(), m_deleteFlags.take(oldest.data()));
                m_groups[row] = rebuilt;
            }
            announceRows(row, row);
        }
        if (older.isEmpty())
            return;
        // The remaining built groups go below the last row, newest first; with an empty list, all
        // of them do.
        const int first = int(m_groups.size());
        beginInsertRows(QModelIndex(), first, first + int(older.size()) - 1);
        {
            QWriteLocker lock(locker());
            m_groups.append(older);
        }
        endInsertRows();
    });
}

void AggregateHistoryModelBase::deleteEventsFromHistoryIfPossible(
    const QList<QSharedPointer<const AggregateHistoryEvent>> &groups)
{
    applyInModelThread([this, &groups] {
        // Only groups with a master event are taken. They are matched by object, not by content,
        // so they must be the listed groups, such as those from groupOfEvent or
        // getToDeleteHistoryList.
        QSet<const AggregateHistoryEvent *> doomed;
        for (const auto &group : groups)
            if (group && group->getMasterEvent())
                doomed.insert(group.data());
        {
            QReadLocker lock(locker());
            // When none of them is listed there is no reset, so views keep their state.
            if (std::none_of(m_groups.cbegin(), m_groups.cend(),
                             [&doomed](const auto &group) { return doomed.contains(group.data()); }))
                return;
        }
        beginResetModel();
        {
            QWriteLocker lock(locker());
            m_groups.removeIf([&doomed](const auto &group) { return doomed.contains(group.data()); });
            forgetRemovedGroups();
        }
        endResetModel();
    });
}

void AggregateHistoryModelBase::deleteEventsFromHistoryIfPossible(const QList<int> &eventIds)
{
    applyInModelThread([this, &eventIds] {
        bool found = false;
        {
            QReadLocker lock(locker());
            // Checked first under the read lock, so ids that no group holds cause no reset.
            found = std::any_of(eventIds.cbegin(), eventIds.cend(), [this](int id) {
                return std::any_of(m_groups.cbegin(), m_groups.cend(), [id](const auto &group) {
                    const HistoryEventConstPtrList_t events = group->getEvents();
                    return std::any_of(events.cbegin(), events.cend(),
                                       [id](const auto &event) { return event && event->id() == id; });
                });
            });
        }
        if (!found)
            return;
        beginResetModel();
        {
            QWriteLocker lock(locker());
            // Each id is removed from the first group holding it only. A group left with no calls
            // loses its row, and the rows below it move up.
            for (const int id : eventIds) {
                for (qsizetype row = 0; row < m_groups.size(); ++row) {
                    if (!m_groups.at(row)->deleteEvent(id))
                        continue;
                    if (m_groups.at(row)->getCount() == 0)
                        m_groups.removeAt(row);
                    break;
                }
            }
            forgetRemovedGroups();
        }
        endResetModel();
    });
}

int AggregateHistoryModelBase::rowOfEvent(qint64 eventId) const
{
    QReadLocker lock(locker());
    // A linear scan from the newest group; returns -1 when no group holds the id.
    for (int row = 0; row < m_groups.size(); ++row) {
        const HistoryEventConstPtrList_t events = m_groups.at(row)->getEvents();
        if (std::any_of(events.cbegin(), events.cend(),
                        [eventId](const auto &event) { return event && event->id() == eventId; }))
            return row;
    }
    return -1;
}

void AggregateHistoryModelBase::updateEvents(const QList<QSharedPointer<const HistoryEvent>> &events)
{
    applyInModelThread([this, &events] {
        int first = -1;
        int last = -1;
        // Null events and events without a row are skipped. One dataChanged covers the rows from
        // the lowest hit to the highest, so events in rows 2 and 5 announce rows 2 to 5.
        for (const auto &event : events) {
            if (!event)
                continue;
            const int row = rowOfEvent(event->id());
            if (row < 0)
                continue;
            first = first < 0 ? row : std::min(first, row);
            last = std::max(last, row);
        }
        announceRows(first, last);
    });
}

void AggregateHistoryModelBase::updateEvents()
{
    // Announces every row; an empty list gives 0 and -1, which announces nothing.
    applyInModelThread([this] { announceRows(0, rowCount() - 1); });
}

void AggregateHistoryModelBase::updateEvent(int eventId)
{
    applyInModelThread([this, eventId] {
        // An id no group holds gives -1, so no signal is sent.
        const int row = rowOfEvent(eventId);
        announceRows(row, row);
    });
}

QSharedPointer<AggregateHistoryEvent> AggregateHistoryModelBase::getItem(int row) const
{
    QReadLocker lock(locker());
    // Null for a row outside the list.
    return row >= 0 && row < m_groups.size() ? m_groups.at(row) : nullptr;
}

QSharedPointer<AggregateHistoryEvent>
AggregateHistoryModelBase::getItem(const PhoneNumberString &number) const
{
    QReadLocker lock(locker());
    // The first match is the newest such group. Only each group's newest event is compared.
    for (const auto &group : m_groups) {
        const HistoryEventConstPtr_t newest = group->getLastEvent();
        if (newest && number == newest->number())
            return group;
    }
    return nullptr;
}

QSharedPointer<AggregateHistoryEvent> AggregateHistoryModelBase::groupOfEvent(qint64 eventId) const
{
    QReadLocker lock(locker());
    const int row = rowOfEvent(eventId);
    // Null when no group holds the event.
    return row >= 0 ? m_groups.at(row) : nullptr;
}

PhoneNumberString AggregateHistoryModelBase::getNumberByHistoryIndex(int row) const
{
    // The lookup's lock is released before the group is read under a new one; an unknown row gives
    // an empty number.
    const QSharedPointer<AggregateHistoryEvent> group = getItem(row);
    QReadLocker lock(locker());
    const HistoryEventConstPtr_t newest = group ? group->getLastEvent() : nullptr;
    return newest ? newest->number() : PhoneNumberString();
}

PhoneNumber AggregateHistoryModelBase::getFullNumberByHistoryIndex(int row) const
{
    // Only the number is known here, so the other parts are left empty and 0.
    return PhoneNumber(QString(getNumberByHistoryIndex(row)), QString(), QString(), 0);
}

void AggregateHistoryModelBase::switchDeleteFlag(int row)
{
    applyInModelThread([this, row] {
        {
            QWriteLocker lock(locker());
            // This return leaves the whole lambda, so a bad row changes and announces nothing.
            if (row < 0 || row >= m_groups.size()) {
                qCWarning(lcCalls) << "Invalid inItemIdx" << row;
                return;
            }
            // operator[] adds a false flag first, so the first switch sets it true; switching
            // again leaves a false entry in the map.
            bool &flag = m_deleteFlags[m_groups.at(row).data()];
            flag = !flag;
        }
        announceRows(row, row);
    });
}

void AggregateHistoryModelBase::resetDeleteFlags()
{
    applyInModelThread([this] {
        int first = -1;
        int last = -1;
        {
            QWriteLocker lock(locker());
            // Announces from the first to the last row that has an entry, true or false, including
            // the rows in between.
            for (int row = 0; row < m_groups.size(); ++row) {
                if (!m_deleteFlags.contains(m_groups.at(row).data()))
                    continue;
                first = first < 0 ? row : first;
                last = row;
            }
            m_deleteFlags.clear();
        }
        announceRows(first, last);
    });
}

QList<QSharedPointer<const AggregateHistoryEvent>> AggregateHistoryModelBase::getToDeleteHistoryList() const
{
    QReadLocker lock(locker());
    QList<QSharedPointer<const AggregateHistoryEvent>> result;
    // Only flags that are true are taken, in row order, newest group first.
    for (const auto &group : m_groups)
        if (m_deleteFlags.value(group.data(), false))
            result.append(group);
    return result;
}
