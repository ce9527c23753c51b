/*
 * Holds two loading flags; each start or stop slot sets one and then announces the pair through
 * loadingStatusChanged.
 */
#include "officecontactsloadingprocessinformer.h"

OfficeContactsLoadingProcessInformer::OfficeContactsLoadingProcessInformer(QObject *parent)
    : QObject(parent)
{ }

void OfficeContactsLoadingProcessInformer::startWorkplacesLoading()
{
    m_workplacesLoading = true;
    emitLoadingStatusChangedSignal();
}

void OfficeContactsLoadingProcessInformer::stopWorkplacesLoading()
{
    m_workplacesLoading = false;
    emitLoadingStatusChangedSignal();
}

void OfficeContactsLoadingProcessInformer::startKovContactsLoading()
{
    m_kovContactsLoading = true;
    emitLoadingStatusChangedSignal();
}

void OfficeContactsLoadingProcessInformer::stopKovContactsLoading()
{
    m_kovContactsLoading = false;
    emitLoadingStatusChangedSignal();
}

void OfficeContactsLoadingProcessInformer::emitLoadingStatusChangedSignal()
{
    // As a public slot this can also be called alone, to repeat the current pair without changing
    // either flag.
    emit loadingStatusChanged(m_kovContactsLoading, m_workplacesLoading);
}
