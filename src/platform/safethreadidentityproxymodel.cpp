/*
 * Wraps QIdentityProxyModel so that its overridden queries run under the proxy's read lock and
 * swapping the source runs under its write lock. Structural changes and drops go through
 * forwardToSource. It takes the lock only to read the source and map the parent, then calls the
 * source with the lock released. setSourceModel holds its signals back during the swap and
 * announces the reset and the new source itself, outside the lock.
 */
#include "safethreadidentityproxymodel.h"

#include <QItemSelection>
#include <QReadLocker>
#include <QSignalBlocker>
#include <QWriteLocker>

SafeThreadIdentityProxyModel::SafeThreadIdentityProxyModel(QObject *parent)
    : QIdentityProxyModel(parent)
{ }

template<typename Operation>
bool SafeThreadIdentityProxyModel::forwardToSource(const QModelIndex &parent, Operation &&operation)
{
    QAbstractItemModel *source = nullptr;
    QModelIndex sourceParent;
    {
        // Both are read under one lock, so the source and the mapped parent match even if
        // setSourceModel runs on another thread. mapToSource locks again here, which the recursive
        // lock allows.
        QReadLocker lock(&m_lock);
        source = sourceModel();
        sourceParent = mapToSource(parent);
    }
    // With no source, the operation is not run and the result is false.
    return source && operation(source, sourceParent);
}

QModelIndex SafeThreadIdentityProxyModel::index(int row, int column, const QModelIndex &parent) const
{
    QReadLocker lock(&m_lock);
    // The lock is held for the whole base call, including its calls into the source, so the source
    // cannot be swapped partway through.
    return QIdentityProxyModel::index(row, column, parent);
}

QModelIndex SafeThreadIdentityProxyModel::parent(const QModelIndex &child) const
{
    QReadLocker lock(&m_lock);
    return QIdentityProxyModel::parent(child);
}

QModelIndex SafeThreadIdentityProxyModel::sibling(int row, int column, const QModelIndex &idx) const
{
    QReadLocker lock(&m_lock);
    return QIdentityProxyModel::sibling(row, column, idx);
}

int SafeThreadIdentityProxyModel::rowCount(const QModelIndex &parent) const
{
    QReadLocker lock(&m_lock);
    return QIdentityProxyModel::rowCount(parent);
}

int SafeThreadIdentityProxyModel::columnCount(const QModelIndex &parent) const
{
    QReadLocker lock(&m_lock);
    return QIdentityProxyModel::columnCount(parent);
}

QVariant SafeThreadIdentityProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    QReadLocker lock(&m_lock);
    return QIdentityProxyModel::headerData(section, orientation, role);
}

bool SafeThreadIdentityProxyModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                                int column, const QModelIndex &parent)
{
    // The drop is passed to the source with the parent mapped into it; row and column go through
    // unchanged, as an identity proxy allows.
    return forwardToSource(parent, [&](QAbstractItemModel *source, const QModelIndex &sourceParent) {
        return source->dropMimeData(data, action, row, column, sourceParent);
    });
}

bool SafeThreadIdentityProxyModel::insertRows(int row, int count, const QModelIndex &parent)
{
    return forwardToSource(parent, [&](QAbstractItemModel *source, const QModelIndex &sourceParent) {
        return source->insertRows(row, count, sourceParent);
    });
}

bool SafeThreadIdentityProxyModel::insertColumns(int column, int count, const QModelIndex &parent)
{
    return forwardToSource(parent, [&](QAbstractItemModel *source, const QModelIndex &sourceParent) {
        return source->insertColumns(column, count, sourceParent);
    });
}

bool SafeThreadIdentityProxyModel::removeRows(int row, int count, const QModelIndex &parent)
{
    return forwardToSource(parent, [&](QAbstractItemModel *source, const QModelIndex &sourceParent) {
        return source->removeRows(row, count, sourceParent);
    });
}

bool SafeThreadIdentityProxyModel::removeColumns(int column, int count, const QModelIndex &parent)
{
    return forwardToSource(parent, [&](QAbstractItemModel *source, const QModelIndex &sourceParent) {
        return source->removeColumns(column, count, sourceParent);
    });
}

QModelIndexList SafeThreadIdentityProxyModel::match(const QModelIndex &start, int role, const QVariant &value,
                                                    int hits, Qt::MatchFlags flags) const
{
    QReadLocker lock(&m_lock);
    return QIdentityProxyModel::match(start, role, value, hits, flags);
}

void SafeThreadIdentityProxyModel::setSourceModel(QAbstractItemModel *newSourceModel)
{
    // Setting the same source again returns at once, with no reset.
    if (newSourceModel == sourceModel())
        return;
    // Qt's implementation announces a reset around the swap of the source. The
    // swap alone runs under the write lock with the proxy's signals held back;
    // the reset and the source change are announced here, outside the lock.
    beginResetModel();
    {
        QWriteLocker lock(&m_lock);
        const QSignalBlocker blocker(this);
        QIdentityProxyModel::setSourceModel(newSourceModel);
    }
    endResetModel();
    // The proxy's own notification of a new source is a private signal of
    // Qt's proxy base; the meta-object can still emit it.
    QMetaObject::invokeMethod(this, "sourceModelChanged", Qt::DirectConnection);
}

QModelIndex SafeThreadIdentityProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    QReadLocker lock(&m_lock);
    return QIdentityProxyModel::mapToSource(proxyIndex);
}

QModelIndex SafeThreadIdentityProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    QReadLocker lock(&m_lock);
    return QIdentityProxyModel::mapFromSource(sourceIndex);
}

QItemSelection SafeThreadIdentityProxyModel::mapSelectionToSource(const QItemSelection &selection) const
{
    QReadLocker lock(&m_lock);
    // The selection is mapped range by range under one lock, so every range maps through the same
    // source.
    return QIdentityProxyModel::mapSelectionToSource(selection);
}

QItemSelection SafeThreadIdentityProxyModel::mapSelectionFromSource(const QItemSelection &selection) const
{
    QReadLocker lock(&m_lock);
    return QIdentityProxyModel::mapSelectionFromSource(selection);
}
