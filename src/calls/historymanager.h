#pragma once

#include "historyevent.h"

#include <QObject>
#include <QSharedPointer>

#include <functional>
#include <memory>

class HistoryModel;
class QAbstractItemModel;
namespace Model::Accounts {
class Base;
}

// Holds the local call history of the current account on the interactor's
// worker thread: loads it from the database, takes each newly recorded call
// and marks calls seen. Every database access is a command of the database
// thread; its answers come back queued.
class HistoryManager : public QObject
{
    Q_OBJECT

public:
    // Reads the current account through the function at each use, so it
    // follows sign-in and sign-out without being told.
    using CurrentAccount = std::function<QSharedPointer<const Model::Accounts::Base>()>;

    explicit HistoryManager(CurrentAccount currentAccount, QObject *parent = nullptr);
    ~HistoryManager() override;

    // The flat history, newest first. It lives in the views' thread; the
    // manager keeps the only owning reference.
    QAbstractItemModel *history() const;
    HistoryModel *historyModel() const { return m_history.get(); }

    // The current account's id, -1 without one.
    int getCurrentAccountId() const;
    // The largest event id known: from the last load, counted on by each
    // event added since.
    int maxEventId() const { return m_maxEventId; }

public Q_SLOTS:
    // A newly recorded event, at the top.
    void addHistoryEvent(QSharedPointer<HistoryEvent> event);
    // Reloads the whole history of the current account.
    void onContactsReloaded();
    // Marks every call of the current account seen, stored and shown.
    void setSeenAllCalls();

private Q_SLOTS:
    void onMaxEventIdLoaded(int maxEventId);
    void onHistoryReloaded(HistoryEventPtrList_t list);

private:
    struct ReleaseInItsThread
    {
        void operator()(HistoryModel *model) const;
    };

    CurrentAccount m_currentAccount;
    int m_maxEventId = 0;
    std::unique_ptr<HistoryModel, ReleaseInItsThread> m_history;
};
