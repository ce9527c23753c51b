#include "historymanager.h"

#include "historyevent.h"

HistoryManager::HistoryManager(CurrentAccount currentAccount, QObject *parent)
    : QObject(parent)
    , m_currentAccount(std::move(currentAccount))
{ }

void HistoryManager::addHistoryEvent(QSharedPointer<HistoryEvent>) { }

void HistoryManager::onContactsReloaded() { }

void HistoryManager::setSeenAllCalls() { }
