#pragma once

#include "abstractcontactsloader.h"
#include "accountbase.h"
#include "contactbase.h"

#include <QHash>
#include <QMetaType>
#include <QPointer>

#include <functional>

// Where a loader of web-API contacts stands; observers take
// LoadedFromNetwork and ReloadFromNetworkFailed as the end of a network reload.
enum LoaderState {
    NotLoaded = 0,
    LoadingFromDB = 1,
    LoadedFromDB = 2,
    EmptyInDB = 3,
    ReloadFromNetworkRequested = 4,
    LoadedFromNetwork = 5,
    ReloadFromNetworkFailed = 6,
};
Q_DECLARE_METATYPE(LoaderState)

// Loader of one kind of contacts that the web API delivers for the current
// account. It first shows the copy cached in the local database, then asks
// its owner for the list (needReloadFromNetwork()); every list from the
// network replaces the cached copy of that account.
//
// Lives in the thread of its list model; database answers arrive queued.
// Answers are tagged: a database load or a network request made before a
// reset(), or for an account that is no longer the current one, is dropped,
// so one account's list never shows or is cached under another.
class AbstractPapiContactsLoader : public AbstractContactsLoader
{
    Q_OBJECT
    Q_PROPERTY(LoaderState state READ state WRITE setState NOTIFY stateChanged)

public:
    using CurrentAccountGetter = std::function<QSharedPointer<const Model::Accounts::Base>()>;
    // Names one network request, from its needReloadFromNetwork() to its answer.
    using NetworkRequestId = quint64;

    AbstractPapiContactsLoader(Model::Contacts::Kinds kind, CurrentAccountGetter currentAccount,
                               QObject *parent = nullptr);

    Model::Contacts::Kinds kind() const { return m_kind; }
    LoaderState state() const { return m_state; }
    // What the loader last published.
    Model::Contacts::ContactPtrList_t contacts() const { return m_contacts; }
    // The current account's stored copy: replaced by a list (an empty list
    // changes nothing), or removed. Nothing without a current account.
    void replaceContactsInDB(const Model::Contacts::ContactPtrList_t &contacts) const;
    void removeContactsFromDB();
    // The request announced by the latest needReloadFromNetwork(); read it in
    // the loader's thread, from a direct connection to that signal.
    NetworkRequestId lastNetworkRequest() const { return m_lastRequest; }

public Q_SLOTS:
    // The cached list, then the network.
    void reload() override;
    // Back to the first state with an empty list; answers to loads and
    // requests made before are dropped. The cache stays.
    void reset() override;
    void reloadFromDB();
    // Waits while the database load runs, so the network list comes last.
    void requestReloadFromNetwork();
    // An answer to no particular request: published, and cached for the
    // current account.
    void onReloadedFromNetwork(const Model::Contacts::ContactPtrList_t &contacts);
    void onReloadedFromNetwork(NetworkRequestId request, const Model::Contacts::ContactPtrList_t &contacts);
    void onReloadFromNetworkFailed();
    void onReloadFromNetworkFailed(NetworkRequestId request);
    void setState(LoaderState state);

Q_SIGNALS:
    void needReloadFromNetwork();
    void reloadedFromDB(const Model::Contacts::ContactPtrList_t &contacts);
    void reloadedFromNetwork(const Model::Contacts::ContactPtrList_t &contacts);
    void stateChanged(LoaderState state);

private:
    // The current account's id when its contacts may be cached and fetched:
    // a stored account signed in with a web or SIP login, or the demo
    // account; -1 otherwise.
    int currentAccountId() const;
    void onReloadedFromDB(const Model::Contacts::ContactPtrList_t &contacts);
    void sendNetworkRequestForCurrentAccount();
    void sendNetworkRequest(int accountId);
    void onNetworkWaitEnded(QObject *context, LoaderState state);
    void publish(const Model::Contacts::ContactPtrList_t &contacts);
    void storeInDB(int accountId, const Model::Contacts::ContactPtrList_t &contacts) const;

    const Model::Contacts::Kinds m_kind;
    const CurrentAccountGetter m_currentAccount;
    LoaderState m_state = NotLoaded;
    Model::Contacts::ContactPtrList_t m_contacts;
    // Bumped by reset(): database answers of an older generation are dropped.
    quint64 m_generation = 0;
    NetworkRequestId m_lastRequest = 0;
    // Unanswered network requests and the account each was made for; reset()
    // forgets them all.
    QHash<NetworkRequestId, int> m_pendingRequests;
    // Exists while a network request waits for the database load.
    QPointer<QObject> m_waitContext;
};
