#pragma once

#include <QIdentityProxyModel>
#include <QReadWriteLock>

// An identity proxy with a lock of its own, for proxies over the thread-safe
// models. It lives in the thread of its source (the views' thread); the lock
// guards its source pointer for readers on other threads. Operations that
// reach the source's changes (row and column inserts and removals, drops)
// forward without the proxy's lock, so that the notifications they cause are
// never emitted under it.
class SafeThreadIdentityProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit SafeThreadIdentityProxyModel(QObject *parent = nullptr);

    QReadWriteLock *locker() const { return &m_lock; }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    using QObject::parent;
    QModelIndex sibling(int row, int column, const QModelIndex &idx) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool insertColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override;
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith
                                                                | Qt::MatchWrap)) const override;
    void setSourceModel(QAbstractItemModel *sourceModel) override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QItemSelection mapSelectionToSource(const QItemSelection &selection) const override;
    QItemSelection mapSelectionFromSource(const QItemSelection &selection) const override;

private:
    // Reads the source and maps the parent under the read lock, then runs the
    // source's operation without it.
    template<typename Operation> bool forwardToSource(const QModelIndex &parent, Operation &&operation);

    // Recursive: QIdentityProxyModel's queries call the proxy's own mapping
    // functions, which take the read lock again on the same thread.
    mutable QReadWriteLock m_lock {QReadWriteLock::Recursive};
};
