/*
 * Asks the updater for a number-pool check whenever an account activates, and for the pool itself
 * when a reported hash differs from the held one; each request is counted.
 */
#include "numberrangemanager.h"

#include "phonenumberupdater.h"

NumberRangeManager::NumberRangeManager(QObject *parent)
    : QObject(parent)
{ }

NumberRangeManager::~NumberRangeManager()
{
    m_core = nullptr;
}

void NumberRangeManager::AccountActivated(QString, QString)
{
    ++m_requestCount;
    PhoneNumberUpdater().SendCheckForUpdateRequest();
}

void NumberRangeManager::NumberPool(int, QVariantList) { }

void NumberRangeManager::NumberUpdate(int iErr, QString hash)
{
    if (iErr != 0 || hash == m_hash)
        return;
    ++m_requestCount;
    PhoneNumberUpdater().SendGetNumberPoolRequest();
}
