#pragma once

#include "abstractcontactsloader.h"
#include "accountbase.h"
#include "contactbase.h"

#include <QObject>

#include <functional>

// Loader of the current account's workplace contacts: the company list as
// the web API last delivered it. Asks its owner for a network reload through
// needReloadFromNetwork() and takes the answer in onReloadedFromNetwork().
//
// The least the facade needs for now: the database cache of the workplaces
// (reloadFromDB, storing a fetched list) comes with the contacts storage.
class KovWorkplacesLoader : public AbstractContactsLoader
{
    Q_OBJECT

public:
    using CurrentAccountGetter = std::function<QSharedPointer<const Model::Accounts::Base>()>;

    enum class State { Initial, NetworkLoading, Loaded, NetworkFailed };
    Q_ENUM(State)

    explicit KovWorkplacesLoader(CurrentAccountGetter currentAccount, QObject *parent = nullptr);

    State state() const { return m_state; }
    Model::Contacts::ContactPtrList_t contacts() const { return m_contacts; }

public Q_SLOTS:
    void reload() override;
    void reset();
    void requestReloadFromNetwork();
    void onReloadedFromNetwork(const Model::Contacts::ContactPtrList_t &contacts);
    void onReloadFromNetworkFailed();

Q_SIGNALS:
    void needReloadFromNetwork();

private:
    CurrentAccountGetter m_currentAccount;
    State m_state = State::Initial;
    Model::Contacts::ContactPtrList_t m_contacts;
};
