#include "officecontactsloadingprocessinformer.h"

OfficeContactsLoadingProcessInformer::OfficeContactsLoadingProcessInformer(QObject *parent)
    : QObject(parent)
{ }

void OfficeContactsLoadingProcessInformer::startWorkplacesLoading()
{
    setWorkplacesLoading(true);
}

void OfficeContactsLoadingProcessInformer::stopWorkplacesLoading()
{
    setWorkplacesLoading(false);
}

void OfficeContactsLoadingProcessInformer::setWorkplacesLoading(bool loading)
{
    m_workplacesLoading = loading;
    emit loadingStatusChanged();
}
