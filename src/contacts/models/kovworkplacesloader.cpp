#include "kovworkplacesloader.h"

#include "contactbase.h"

KovWorkplacesLoader::KovWorkplacesLoader(CurrentAccountGetter currentAccount, QObject *parent)
    : AbstractContactsLoader(parent)
    , m_currentAccount(std::move(currentAccount))
{ }

void KovWorkplacesLoader::reload()
{
    requestReloadFromNetwork();
}

void KovWorkplacesLoader::reset()
{
    m_state = State::Initial;
    m_contacts.clear();
    emit reloaded(m_contacts);
}

void KovWorkplacesLoader::requestReloadFromNetwork()
{
    m_state = State::NetworkLoading;
    emit needReloadFromNetwork();
}

void KovWorkplacesLoader::onReloadedFromNetwork(const Model::Contacts::ContactPtrList_t &contacts)
{
    m_state = State::Loaded;
    m_contacts = contacts;
    emit reloaded(m_contacts);
}

void KovWorkplacesLoader::onReloadFromNetworkFailed()
{
    // The workplaces already shown stay.
    m_state = State::NetworkFailed;
}
