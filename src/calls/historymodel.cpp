/*
 * Keeps the event list behind the base model's read-write lock, so data(), item() and items() can
 * be called from any thread. Every change runs inside the base's applyInModelThread and is
 * announced with the model's reset, insert or dataChanged signals. The write lock is held only
 * around the list change itself, inside the begin/end bracket.
 */
#include "historymodel.h"

#include "callevent.h"

#include <QReadLocker>
#include <QWriteLocker>

HistoryModel::HistoryModel(QObject *parent)
    : SafeThreadAbstractListModel(parent)
{ }

int HistoryModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows.
    if (parent.isValid())
        return 0;
    QReadLocker lock(locker());
    return int(m_events.size());
}

QVariant HistoryModel::data(const QModelIndex &index, int role) const
{
    // The lock stays held from the bounds check to the read, so a concurrent change cannot shrink
    // the list in between.
    QReadLocker lock(locker());
    if (!index.isValid() || index.row() < 0 || index.row() >= m_events.size())
        return {};
    const HistoryEventPtr_t &event = m_events.at(index.row());
    // Null for events that are not calls; the two call roles then give an invalid variant.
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
    // Out-of-range rows, negatives included, give a null pointer instead of reaching QList::at.
    return row >= 0 && row < m_events.size() ? m_events.at(row) : HistoryEventPtr_t();
}

HistoryEventPtrList_t HistoryModel::items() const
{
    QReadLocker lock(locker());
    // A copy of the pointer list taken under the lock: one consistent snapshot, though the event
    // objects are still shared with the model.
    return m_events;
}

void HistoryModel::setItems(const HistoryEventPtrList_t &events)
{
    // events is captured by reference, so the lambda must have run before setItems returns.
    applyInModelThread([this, &events] {
        // The lock is taken inside the reset bracket and released before endResetModel, so views
        // that re-read on the end signal can take the read lock.
        beginResetModel();
        {
            QWriteLocker lock(locker());
            m_events = events;
            // Null pointers are dropped, so data() and setSeenEventsByKind can dereference every
            // row unchecked.
            m_events.removeAll(HistoryEventPtr_t());
        }
        endResetModel();
    });
}

void HistoryModel::addNewItem(const HistoryEventPtr_t &event)
{
    // A null event adds no row, which keeps the list free of nulls.
    if (!event)
        return;
    applyInModelThread([this, &event] {
        // Newest first: the event is announced and stored at row 0.
        beginInsertRows(QModelIndex(), 0, 0);
        {
            QWriteLocker lock(locker());
            m_events.prepend(event);
        }
        endInsertRows();
    });
}

void HistoryModel::setSeenEventsByKind(HistoryEvent::EventKind kind)
{
    applyInModelThread([this, kind] {
        // first and last bound the rows flipped, and one dataChanged covers the whole span, so
        // unchanged rows inside it are re-read too. For example, if rows 2 and 5 flip, rows 2 to 5
        // are announced.
        int first = -1;
        int last = -1;
        {
            QWriteLocker lock(locker());
            for (int row = 0; row < m_events.size(); ++row) {
                HistoryEvent &event = *m_events.at(row);
                // Other kinds and events already seen are skipped, so a repeated call announces
                // nothing.
                if (event.kind() != kind || event.isSeen())
                    continue;
                event.setSeen(true);
                if (first < 0)
                    first = row;
                last = row;
            }
        }
        // first stays -1 when nothing changed. The signal is sent after the write lock is
        // released, so views can read at once.
        if (first >= 0)
            emit dataChanged(index(first), index(last), {SeenFlagRole});
    });
}
