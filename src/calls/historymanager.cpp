#include "historymanager.h"

#include "accountbase.h"
#include "callslog.h"
#include "databasethreadservice.h"
#include "dbc_historyloader.h"
#include "dbc_historyseenupdater.h"
#include "historymodel.h"

#include <QCoreApplication>
#include <QThread>

HistoryManager::HistoryManager(CurrentAccount currentAccount, QObject *parent)
    : QObject(parent)
    , m_currentAccount(std::move(currentAccount))
    , m_history(new HistoryModel(nullptr))
{
    // Views read the history in the GUI thread, where its changes must be
    // announced: the model lives there, not as the manager's child.
    if (QCoreApplication *application = QCoreApplication::instance())
        m_history->moveToThread(application->thread());
}

HistoryManager::~HistoryManager() = default;

void HistoryManager::ReleaseInItsThread::operator()(HistoryModel *model) const
{
    // A view in the GUI thread may still hold the model while the worker
    // thread ends: it goes when its own thread next serves events.
    if (model->thread() == QThread::currentThread())
        delete model;
    else
        model->deleteLater();
}

QAbstractItemModel *HistoryManager::history() const
{
    return m_history.get();
}

int HistoryManager::getCurrentAccountId() const
{
    const QSharedPointer<const Model::Accounts::Base> account =
        m_currentAccount ? m_currentAccount() : nullptr;
    return account ? account->id() : -1;
}

void HistoryManager::addHistoryEvent(QSharedPointer<HistoryEvent> event)
{
    if (!event)
        return;
    ++m_maxEventId;
    m_history->addNewItem(event);
}

void HistoryManager::onContactsReloaded()
{
    const int accountId = getCurrentAccountId();
    qCDebug(lcCalls).noquote() << Q_FUNC_INFO << "account" << accountId;
    auto *loader = new DBC_HistoryLoader(accountId, 0);
    connect(loader, &DBC_HistoryLoader::maxEventIdLoaded, this, &HistoryManager::onMaxEventIdLoaded);
    connect(loader, &DBC_HistoryLoader::reloaded, this, &HistoryManager::onHistoryReloaded);
    DatabaseThreadService::instanceExecuteCommand(loader);
}

void HistoryManager::onMaxEventIdLoaded(int maxEventId)
{
    m_maxEventId = maxEventId;
}

void HistoryManager::onHistoryReloaded(HistoryEventPtrList_t list)
{
    m_history->setItems(list);
}

void HistoryManager::setSeenAllCalls()
{
    DatabaseThreadService::instanceExecuteCommand(
        new DBC_HistorySeenUpdater(HistoryEvent::Calls, getCurrentAccountId()));
    m_history->setSeenEventsByKind(HistoryEvent::Calls);
}
