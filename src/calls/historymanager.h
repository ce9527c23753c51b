#pragma once

#include <QObject>
#include <QSharedPointer>

#include <functional>

class HistoryEvent;
namespace Model::Accounts {
class Base;
}

// Holds the local call history of the current account on the interactor's
// worker thread.
class HistoryManager : public QObject
{
    Q_OBJECT

public:
    // Reads the current account through the function at each use, so it
    // follows sign-in and sign-out without being told.
    using CurrentAccount = std::function<QSharedPointer<const Model::Accounts::Base>()>;

    explicit HistoryManager(CurrentAccount currentAccount, QObject *parent = nullptr);

public Q_SLOTS:
    void addHistoryEvent(QSharedPointer<HistoryEvent> event);
    void onContactsReloaded();
    void setSeenAllCalls();

private:
    CurrentAccount m_currentAccount;
};
