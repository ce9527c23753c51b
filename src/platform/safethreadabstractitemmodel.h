#pragma once

#include "threadsanitizer.h"

#include <QAbstractItemModel>
#include <QMetaObject>
#include <QReadWriteLock>
#include <QThread>

#include <functional>
#include <mutex>
#include <utility>

// Base of item models that QML views read while another thread asks for changes.
//
// Thread contract (docs/threaded-models.md has the full rule):
// - The model lives in the thread of its views (the GUI thread). Every change of
//   its content runs there, through applyInModelThread(): views receive each
//   begin/end notification synchronously, around the change it announces.
// - The read-write lock guards the content for readers on other threads:
//   queries hold the read lock, container changes the write lock, and no
//   notification is ever emitted while the lock is held.
// - The lock is recursive: Qt's implementations called under it call back into
//   the model's own locked queries on the same thread.
class SafeThreadAbstractItemModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit SafeThreadAbstractItemModel(QObject *parent = nullptr);

    QReadWriteLock *locker() const { return &m_lock; }

    QModelIndex sibling(int row, int column, const QModelIndex &idx) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    QMap<int, QVariant> itemData(const QModelIndex &index) const override;
    bool setItemData(const QModelIndex &index, const QMap<int, QVariant> &roles) override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool insertColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override;
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;
    bool moveColumns(const QModelIndex &sourceParent, int sourceColumn, int count,
                     const QModelIndex &destinationParent, int destinationChild) override;
    void fetchMore(const QModelIndex &parent) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    QModelIndex buddy(const QModelIndex &index) const override;
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith
                                                                | Qt::MatchWrap)) const override;
    QSize span(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    // Runs a change of the model in the model's thread and returns when it is
    // done: at once when called there, else as a blocking queued call, so the
    // caller goes on only after the views saw the change announced and the
    // caller's next read sees it. The model's thread must never wait for a
    // thread that changes the model (it would deadlock).
    template<typename Change> void applyInModelThread(Change &&change);

private:
    void invokeBlocking(std::function<void()> &change);
    // The receiving end of invokeBlocking, in the model's thread. Reached
    // through the meta-object, without arguments, so that Qt alone allocates,
    // reads and frees the queued call (see invokeBlocking).
    Q_INVOKABLE void applyHandedOverChange();

    mutable QReadWriteLock m_lock {QReadWriteLock::Recursive};
    // One hand-over at a time: callers on several threads queue up here. A
    // standard mutex, whose waits ThreadSanitizer sees.
    std::mutex m_handOverMutex;
    std::function<void()> *m_handedOver = nullptr;
};

template<typename Change> void SafeThreadAbstractItemModel::applyInModelThread(Change &&change)
{
    if (QThread::currentThread() == thread()) {
        std::forward<Change>(change)();
        return;
    }
    std::function<void()> handedOver(std::forward<Change>(change));
    invokeBlocking(handedOver);
}
