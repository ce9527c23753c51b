/*
 * Keeps the flat history as shared event pointers behind a read-write lock: readers take the read
 * lock, and each change runs through applyInModelThread, with the write lock held only for the
 * edit between the begin and end announcements. Flag changes go through changeSharedEvents, which
 * also takes the companion lock when one is set, so a model sharing the event objects never reads
 * a half-made change. Additions and older parts insert rows; setItems and every deletion reset;
 * seen and extended-data changes send one dataChanged span.
 */
#include "historymodel.h"

#include "callevent.h"
#include "historyeventalgorithms.h"

#include <QReadLocker>
#include <QWriteLocker>

#include <optional>

HistoryModel::HistoryModel(QObject *parent)
    : SafeThreadAbstractListModel(parent)
{
    // Rows come and go only through these announcements, in this thread.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, this, &HistoryModel::countChanged);
    // A reset can change the count too, and setItems and every deletion reset.
    connect(this, &QAbstractItemModel::modelReset, this, &HistoryModel::countChanged);
}

int HistoryModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // The read lock pairs with the write locks around each edit, so a caller in another thread
    // reads a whole list.
    QReadLocker lock(locker());
    return int(m_events.size());
}

QVariant HistoryModel::data(const QModelIndex &index, int role) const
{
    QReadLocker lock(locker());
    // The range check and the read happen under the same lock, so an edit cannot come between
    // them.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_events.size())
        return {};
    const HistoryEventPtr_t &event = m_events.at(index.row());
    // Events other than calls give an invalid QVariant for the two call roles.
    const auto *call = qobject_cast<const CallEvent *>(event.data());
    switch (role) {
    case DateTimeRole:
        return event->time();
    case DateRole:
        return event->time().date();
    case TimeRole:
        return event->time().time();
    case ContactNumberRole:
        return QString(event->number());
    case SeenFlagRole:
        return event->isSeen();
    case EventKindRole:
        return int(event->kind());
    case EventIdRole:
        return event->id();
    case CallEventDurationRole:
        return call ? QVariant(call->duration()) : QVariant();
    case CallEventKindRole:
        return call ? QVariant(int(call->callKind())) : QVariant();
    default:
        return {};
    }
}

QHash<int, QByteArray> HistoryModel::roleNames() const
{
    return {
        {DateTimeRole, QByteArrayLiteral("date_time")},
        {DateRole, QByteArrayLiteral("date")},
        {TimeRole, QByteArrayLiteral("time")},
        {ContactNumberRole, QByteArrayLiteral("contact_number")},
        {SeenFlagRole, QByteArrayLiteral("seen_flag")},
        {EventKindRole, QByteArrayLiteral("event_kind")},
        {EventIdRole, QByteArrayLiteral("event_id")},
        {CallEventDurationRole, QByteArrayLiteral("call_event_duration")},
        {CallEventKindRole, QByteArrayLiteral("call_event_kind")},
    };
}

HistoryEventPtr_t HistoryModel::item(int row) const
{
    QReadLocker lock(locker());
    // Out-of-range rows give a null pointer.
    return row >= 0 && row < m_events.size() ? m_events.at(row) : HistoryEventPtr_t();
}

HistoryEventPtr_t HistoryModel::itemById(int eventId) const
{
    QReadLocker lock(locker());
    // Linear search for the first match; null when no event has the id.
    for (const HistoryEventPtr_t &event : m_events)
        if (event->id() == eventId)
            return event;
    return {};
}

HistoryEventPtrList_t HistoryModel::items() const
{
    QReadLocker lock(locker());
    // A copy of the pointer list; the event objects themselves stay shared.
    return m_events;
}

void HistoryModel::setItems(QList<HistoryEventPtr_t> &events)
{
    setItems(std::as_const(events));
}

void HistoryModel::setItems(const HistoryEventPtrList_t &events)
{
    // Capturing events by reference holds because applyInModelThread returns only after the change
    // is made.
    applyInModelThread([this, &events] {
        beginResetModel();
        {
            QWriteLocker lock(locker());
            m_events = events;
            // Nulls are dropped, so the other members can dereference any stored event without a
            // check.
            m_events.removeAll(HistoryEventPtr_t());
        }
        endResetModel();
    });
}

void HistoryModel::addNewItem(HistoryEventPtr_t &event)
{
    addNewItem(std::as_const(event));
}

void HistoryModel::addNewItem(const HistoryEventPtr_t &event)
{
    if (!event)
        return;
    applyInModelThread([this, &event] {
        beginInsertRows(QModelIndex(), 0, 0);
        {
            QWriteLocker lock(locker());
            m_events.prepend(event);
        }
        endInsertRows();
    });
}

void HistoryModel::appendOlderItems(const HistoryEventPtrList_t &events)
{
    // Nulls are removed from a copy, so the announced span counts only the rows appended; nothing
    // left means no announcement.
    HistoryEventPtrList_t older = events;
    older.removeAll(HistoryEventPtr_t());
    if (older.isEmpty())
        return;
    applyInModelThread([this, &older] {
        const int first = rowCount();
        // e.g. 5 rows and 3 older events announce rows 5 to 7.
        beginInsertRows(QModelIndex(), first, first + int(older.size()) - 1);
        {
            QWriteLocker lock(locker());
            m_events.append(older);
        }
        endInsertRows();
    });
}

template<typename Change> void HistoryModel::changeSharedEvents(Change &&change)
{
    // The companion lock is taken before this model's lock and, being declared earlier, is
    // released after it.
    std::optional<QWriteLocker> companion;
    if (m_companionLock)
        companion.emplace(m_companionLock);
    QWriteLocker lock(locker());
    change();
}

void HistoryModel::announceRows(int first, int last, const QList<int> &roles)
{
    // A first below 0 means nothing changed and no signal goes out; an empty roles list tells
    // views any role may have changed.
    if (first >= 0)
        emit dataChanged(index(first), index(last), roles);
}

bool HistoryModel::setItemExtData(int eventId, HistoryEvent::EventKind kind, const QVariantHash &extData)
{
    bool taken = false;
    applyInModelThread([&] {
        int changedRow = -1;
        changeSharedEvents([&] {
            // The loop stops at the first event with the id even when its kind differs or the data
            // is not taken.
            for (int row = 0; row < m_events.size(); ++row) {
                HistoryEventPtr_t &event = m_events[row];
                if (event->id() != eventId)
                    continue;
                if (event->kind() == kind && HistoryEventAlgorithms::variant2extDataMessage(extData, event))
                    changedRow = row;
                break;
            }
        });
        taken = changedRow >= 0;
        announceRows(changedRow, changedRow, {});
    });
    return taken;
}

template<typename Pick> void HistoryModel::removeRows(Pick &&pick)
{
    applyInModelThread([this, &pick] {
        // The removed rows may be scattered, so the whole model is announced as reset.
        beginResetModel();
        {
            QWriteLocker lock(locker());
            pick(m_events);
        }
        endResetModel();
    });
}

void HistoryModel::deleteEventsFromHistory(const QList<QSharedPointer<const HistoryEvent>> &events)
{
    removeRows([&events](HistoryEventPtrList_t &list) {
        list.removeIf([&events](const HistoryEventPtr_t &event) {
            // Matched by object identity: a different object with the same id stays.
            return std::any_of(events.cbegin(), events.cend(), [&event](const HistoryEventConstPtr_t &given) {
                return given && given.data() == event.data();
            });
        });
    });
}

void HistoryModel::deleteEventsFromHistory(const QList<int> &eventIds)
{
    removeRows([&eventIds](HistoryEventPtrList_t &list) {
        // Each listed id erases the first row with it, so ids [7, 7] remove two rows with id 7 if
        // both exist.
        for (const int id : eventIds) {
            const auto found = std::find_if(
                list.begin(), list.end(), [id](const HistoryEventPtr_t &event) { return event->id() == id; });
            if (found != list.end())
                list.erase(found);
        }
    });
}

void HistoryModel::deleteEventsFromHistoryByKind(HistoryEvent::EventKind kind)
{
    removeRows([kind](HistoryEventPtrList_t &list) {
        list.removeIf([kind](const HistoryEventPtr_t &event) { return event->kind() == kind; });
    });
}

void HistoryModel::setSeenEvents(const QList<QSharedPointer<const HistoryEvent>> &events, bool seen)
{
    applyInModelThread([&] {
        int first = -1;
        int last = -1;
        changeSharedEvents([&] {
            for (const HistoryEventConstPtr_t &given : events) {
                if (!given)
                    continue;
                for (int row = 0; row < m_events.size(); ++row) {
                    HistoryEvent &event = *m_events.at(row);
                    if (event.id() != given->id())
                        continue;
                    if (event.isSeen() != seen) {
                        event.setSeen(seen);
                        // The span covers every changed row: changes at rows 9 and 2 announce rows
                        // 2 to 9, unchanged rows between included.
                        first = first < 0 ? row : std::min(first, row);
                        last = std::max(last, row);
                    }
                    break;
                }
            }
        });
        announceRows(first, last, {});
    });
}

void HistoryModel::setSeenEventsByKind(HistoryEvent::EventKind kind)
{
    applyInModelThread([this, kind] {
        int first = -1;
        int last = -1;
        changeSharedEvents([&] {
            for (int row = 0; row < m_events.size(); ++row) {
                HistoryEvent &event = *m_events.at(row);
                // Rows already seen or of another kind are skipped; rows go in order, so first is
                // the lowest changed row.
                if (event.kind() != kind || event.isSeen())
                    continue;
                event.setSeen(true);
                if (first < 0)
                    first = row;
                last = row;
            }
        });
        announceRows(first, last, {});
    });
}
