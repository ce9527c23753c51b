/*
 * Wraps Qt's default QAbstractItemModel methods in the model's read-write lock: const queries take
 * the read lock, the others the write lock, except setItemData and dropMimeData, which call back
 * into the subclass. A change from another thread reaches the model's thread through
 * invokeBlocking. The caller parks a pointer to its functor in m_handedOver, and
 * applyHandedOverChange runs it through a blocking queued call. The hand-over mutex keeps one
 * pointer in flight, and each sanitizer release on one side pairs with an acquire on the other.
 */
#include "safethreadabstractitemmodel.h"

#include "platformlog.h"

#include <QMimeData>
#include <QReadLocker>
#include <QSize>
#include <QStringList>
#include <QWriteLocker>

SafeThreadAbstractItemModel::SafeThreadAbstractItemModel(QObject *parent)
    : QAbstractItemModel(parent)
{ }

// The functor lives in applyInModelThread's frame by reference. That frame stays alive because
// this call blocks until the model's thread has run the change or the call has failed.
void SafeThreadAbstractItemModel::invokeBlocking(std::function<void()> &change)
{
    // The hand-over to the model's thread and back goes through Qt's event
    // queue and semaphore, which ThreadSanitizer cannot see into; the
    // annotations tell it that the change happens after the call and before
    // the caller goes on. Nothing travels in the queued call itself: a functor
    // or an argument would be written here and read over there outside the
    // annotations' reach.
    if (thread()->isFinished()) {
        // Nothing will ever serve the call: refuse loudly rather than hang.
        qCCritical(lcPlatform) << Q_FUNC_INFO << "the thread of" << this << "has finished; change dropped";
        // The caller gets no sign but the log: nothing is returned and the change never runs.
        return;
    }
    // Held across the blocking call, so a second caller waits until the first change has run and
    // the pointer is cleared; without it, two callers could overwrite each other's pointer.
    const std::lock_guard<std::mutex> oneAtATime(m_handOverMutex);
    m_handedOver = &change;
    // Pairs with the acquire at the start of applyHandedOverChange, ordering the write of the
    // pointer before its read over there.
    ThreadSanitizer::release(&m_handedOver);
    // Found by name, so the slot must stay Q_INVOKABLE with this exact name; applyInModelThread
    // reaches here only from a thread other than the model's.
    const bool invoked =
        QMetaObject::invokeMethod(this, "applyHandedOverChange", Qt::BlockingQueuedConnection);
    // Pairs with the release at the end of applyHandedOverChange, so what the change wrote is
    // ordered before the caller's next step.
    ThreadSanitizer::acquire(&m_handedOver);
    // Cleared while the mutex is still held, so no later call finds a pointer into a frame that
    // has returned.
    m_handedOver = nullptr;
    // A failed invocation means the change never ran; it is only logged.
    if (!invoked)
        qCCritical(lcPlatform) << Q_FUNC_INFO << "the change could not reach the thread of" << this;
}

void SafeThreadAbstractItemModel::applyHandedOverChange()
{
    ThreadSanitizer::acquire(&m_handedOver);
    // Null when no hand-over is in flight, for example a call through the meta-object from
    // elsewhere; then nothing runs.
    if (m_handedOver)
        (*m_handedOver)();
    ThreadSanitizer::release(&m_handedOver);
}

QModelIndex SafeThreadAbstractItemModel::sibling(int row, int column, const QModelIndex &idx) const
{
    // Qt's sibling resolves through the subclass's index() and parent(), which can take the read
    // lock again on this same thread.
    QReadLocker lock(&m_lock);
    return QAbstractItemModel::sibling(row, column, idx);
}

bool SafeThreadAbstractItemModel::hasChildren(const QModelIndex &parent) const
{
    // Qt's default answers from the subclass's rowCount() and columnCount(), both read under this
    // one lock.
    QReadLocker lock(&m_lock);
    return QAbstractItemModel::hasChildren(parent);
}

bool SafeThreadAbstractItemModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Changes take the write lock, which waits until every reader on other threads has left.
    QWriteLocker lock(&m_lock);
    return QAbstractItemModel::setData(index, value, role);
}

QVariant SafeThreadAbstractItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    QReadLocker lock(&m_lock);
    return QAbstractItemModel::headerData(section, orientation, role);
}

bool SafeThreadAbstractItemModel::setHeaderData(int section, Qt::Orientation orientation,
                                                const QVariant &value, int role)
{
    QWriteLocker lock(&m_lock);
    return QAbstractItemModel::setHeaderData(section, orientation, value, role);
}

QMap<int, QVariant> SafeThreadAbstractItemModel::itemData(const QModelIndex &index) const
{
    // Qt's default gathers the map by calling data() once per role, all under one read lock, so
    // every value comes from the same state of the content.
    QReadLocker lock(&m_lock);
    return QAbstractItemModel::itemData(index);
}

bool SafeThreadAbstractItemModel::setItemData(const QModelIndex &index, const QMap<int, QVariant> &roles)
{
    // No lock here: Qt's implementation calls the subclass's setData, which
    // changes its container under the write lock and then announces the change;
    // holding the write lock around it would announce under the lock.
    return QAbstractItemModel::setItemData(index, roles);
}

QStringList SafeThreadAbstractItemModel::mimeTypes() const
{
    QReadLocker lock(&m_lock);
    return QAbstractItemModel::mimeTypes();
}

QMimeData *SafeThreadAbstractItemModel::mimeData(const QModelIndexList &indexes) const
{
    QReadLocker lock(&m_lock);
    // The caller owns the returned QMimeData; the lock covers only building it.
    return QAbstractItemModel::mimeData(indexes);
}

bool SafeThreadAbstractItemModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                                  int column, const QModelIndex &parent) const
{
    // Qt's default checks the data's formats against mimeTypes(), entering the read lock again on
    // this thread.
    QReadLocker lock(&m_lock);
    return QAbstractItemModel::canDropMimeData(data, action, row, column, parent);
}

bool SafeThreadAbstractItemModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                               int column, const QModelIndex &parent)
{
    // No lock here, as in setItemData: a drop inserts rows and sets data
    // through the subclass, which locks and announces on its own.
    return QAbstractItemModel::dropMimeData(data, action, row, column, parent);
}

Qt::DropActions SafeThreadAbstractItemModel::supportedDropActions() const
{
    QReadLocker lock(&m_lock);
    return QAbstractItemModel::supportedDropActions();
}

Qt::DropActions SafeThreadAbstractItemModel::supportedDragActions() const
{
    // Qt's default drag actions come from supportedDropActions(), which takes the read lock again
    // on this thread.
    QReadLocker lock(&m_lock);
    return QAbstractItemModel::supportedDragActions();
}

bool SafeThreadAbstractItemModel::insertRows(int row, int count, const QModelIndex &parent)
{
    // Qt's defaults for inserting, removing and moving answer false and change nothing; here they
    // still run under the write lock.
    QWriteLocker lock(&m_lock);
    return QAbstractItemModel::insertRows(row, count, parent);
}

bool SafeThreadAbstractItemModel::insertColumns(int column, int count, const QModelIndex &parent)
{
    QWriteLocker lock(&m_lock);
    return QAbstractItemModel::insertColumns(column, count, parent);
}

bool SafeThreadAbstractItemModel::removeRows(int row, int count, const QModelIndex &parent)
{
    QWriteLocker lock(&m_lock);
    return QAbstractItemModel::removeRows(row, count, parent);
}

bool SafeThreadAbstractItemModel::removeColumns(int column, int count, const QModelIndex &parent)
{
    QWriteLocker lock(&m_lock);
    return QAbstractItemModel::removeColumns(column, count, parent);
}

bool SafeThreadAbstractItemModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                                           const QModelIndex &destinationParent, int destinationChild)
{
    QWriteLocker lock(&m_lock);
    return QAbstractItemModel::moveRows(sourceParent, sourceRow, count, destinationParent, destinationChild);
}

bool SafeThreadAbstractItemModel::moveColumns(const QModelIndex &sourceParent, int sourceColumn, int count,
                                              const QModelIndex &destinationParent, int destinationChild)
{
    QWriteLocker lock(&m_lock);
    return QAbstractItemModel::moveColumns(sourceParent, sourceColumn, count, destinationParent,
                                           destinationChild);
}

void SafeThreadAbstractItemModel::fetchMore(const QModelIndex &parent)
{
    // Fetching more adds content, so it takes the write lock even though Qt's default fetches
    // nothing.
    QWriteLocker lock(&m_lock);
    QAbstractItemModel::fetchMore(parent);
}

bool SafeThreadAbstractItemModel::canFetchMore(const QModelIndex &parent) const
{
    // Qt's default answers false, so a model that loads lazily overrides this.
    QReadLocker lock(&m_lock);
    return QAbstractItemModel::canFetchMore(parent);
}

Qt::ItemFlags SafeThreadAbstractItemModel::flags(const QModelIndex &index) const
{
    QReadLocker lock(&m_lock);
    return QAbstractItemModel::flags(index);
}

void SafeThreadAbstractItemModel::sort(int column, Qt::SortOrder order)
{
    // A sort reorders the content, so it holds the write lock even though Qt's default does
    // nothing.
    QWriteLocker lock(&m_lock);
    QAbstractItemModel::sort(column, order);
}

QModelIndex SafeThreadAbstractItemModel::buddy(const QModelIndex &index) const
{
    QReadLocker lock(&m_lock);
    return QAbstractItemModel::buddy(index);
}

QModelIndexList SafeThreadAbstractItemModel::match(const QModelIndex &start, int role, const QVariant &value,
                                                   int hits, Qt::MatchFlags flags) const
{
    // Qt's match walks the rows through data() and, with MatchWrap, wraps around from start. The
    // whole search holds the read lock, so a change waits until it ends.
    QReadLocker lock(&m_lock);
    return QAbstractItemModel::match(start, role, value, hits, flags);
}

QSize SafeThreadAbstractItemModel::span(const QModelIndex &index) const
{
    QReadLocker lock(&m_lock);
    // Qt's default answers a single cell, 1 by 1, for any index.
    return QAbstractItemModel::span(index);
}

QHash<int, QByteArray> SafeThreadAbstractItemModel::roleNames() const
{
    QReadLocker lock(&m_lock);
    // Qt's default names only the standard roles; a model that exposes its own roles to QML
    // overrides this.
    return QAbstractItemModel::roleNames();
}
