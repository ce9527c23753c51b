#include "abstractpapicontactsloader.h"

#include "contactslog.h"
#include "contactsofkindloadcommand.h"
#include "databasethreadservice.h"
#include "dbc_contactremover.h"
#include "dbc_contactreplacer.h"
#include "typeregistrars.h"

namespace {
const TypeRegistrar<LoaderState> s_loaderStateRegistrar("LoaderState");

// Requests the owner never answered (a reply lost with its sender) must not
// pile up; the newest are the ones still worth an answer.
constexpr int kMaxPendingRequests = 16;
constexpr int kNoAccount = -1;
} // namespace

AbstractPapiContactsLoader::AbstractPapiContactsLoader(Model::Contacts::Kinds kind,
                                                       CurrentAccountGetter currentAccount, QObject *parent)
    : AbstractContactsLoader(parent)
    , m_kind(kind)
    , m_currentAccount(std::move(currentAccount))
{
    Q_ASSERT(m_currentAccount);
}

int AbstractPapiContactsLoader::currentAccountId() const
{
    const QSharedPointer<const Model::Accounts::Base> account = m_currentAccount();
    // A SIP-only login has no web-API list, and its rows must not be mixed
    // with anyone's.
    if (account && (account->isValid() || account->kind() == Model::Accounts::Base::DEMO))
        return account->id();
    return kNoAccount;
}

void AbstractPapiContactsLoader::setState(LoaderState state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(m_state);
}

void AbstractPapiContactsLoader::reload()
{
    reloadFromDB();
    requestReloadFromNetwork();
}

void AbstractPapiContactsLoader::reset()
{
    ++m_generation;
    m_pendingRequests.clear();
    setState(NotLoaded);
    publish({});
}

void AbstractPapiContactsLoader::reloadFromDB()
{
    if (m_state == LoadingFromDB || m_state == LoadedFromDB || m_state == EmptyInDB)
        return;
    const int accountId = currentAccountId();
    if (accountId == kNoAccount) {
        qCInfo(lcContacts).noquote() << Q_FUNC_INFO << "no web-API account: nothing cached to show";
        return;
    }
    setState(LoadingFromDB);
    auto *command = new ContactsOfKindLoadCommand(accountId, m_kind, thread());
    connect(
        command, &ContactsOfKindLoadCommand::loaded, this,
        [this, accountId, generation = m_generation](const Model::Contacts::ContactPtrList_t &contacts) {
            if (generation != m_generation) {
                qCDebug(lcContacts).noquote() << Q_FUNC_INFO << "cached list of before the reset dropped";
                return;
            }
            if (accountId != currentAccountId()) {
                // Not this account's cache: nothing to show, but a network
                // request waiting for the load may go on for the account now.
                qCDebug(lcContacts).noquote() << Q_FUNC_INFO << "cached list of another account dropped";
                setState(EmptyInDB);
                return;
            }
            onReloadedFromDB(contacts);
        },
        Qt::QueuedConnection);
    DatabaseThreadService::instanceExecuteCommand(command);
}

void AbstractPapiContactsLoader::onReloadedFromDB(const Model::Contacts::ContactPtrList_t &contacts)
{
    if (contacts.isEmpty()) {
        // Keep what the list shows: an empty cache says nothing new.
        setState(EmptyInDB);
        return;
    }
    setState(LoadedFromDB);
    publish(contacts);
    emit reloadedFromDB(contacts);
}

void AbstractPapiContactsLoader::requestReloadFromNetwork()
{
    if (m_state == LoadingFromDB) {
        // The network list must not be overtaken by the older cached one.
        if (m_waitContext) {
            qCInfo(lcContacts).noquote()
                << Q_FUNC_INFO << "we should wait for contacts loading from db completes";
            return;
        }
        m_waitContext = new QObject(this);
        connect(
            this, &AbstractPapiContactsLoader::stateChanged, m_waitContext,
            [this](LoaderState state) { onNetworkWaitEnded(state); }, Qt::QueuedConnection);
        return;
    }
    sendNetworkRequestForCurrentAccount();
}

void AbstractPapiContactsLoader::onNetworkWaitEnded(LoaderState state)
{
    // One-off: later state changes must not reach a context still waiting
    // for its deferred deletion.
    disconnect(this, nullptr, m_waitContext, nullptr);
    m_waitContext->deleteLater();
    m_waitContext = nullptr;
    if (state != LoadedFromDB && state != EmptyInDB) {
        qCInfo(lcContacts).noquote() << Q_FUNC_INFO << "unexpected state change" << int(state);
        return;
    }
    sendNetworkRequestForCurrentAccount();
}

void AbstractPapiContactsLoader::sendNetworkRequestForCurrentAccount()
{
    const int accountId = currentAccountId();
    if (accountId == kNoAccount) {
        qCInfo(lcContacts).noquote() << Q_FUNC_INFO << "no web-API account: the list is not fetched";
        return;
    }
    sendNetworkRequest(accountId);
}

void AbstractPapiContactsLoader::sendNetworkRequest(int accountId)
{
    ++m_lastRequest;
    m_pendingRequests.insert(m_lastRequest, accountId);
    if (m_pendingRequests.size() > kMaxPendingRequests)
        m_pendingRequests.remove(m_lastRequest - kMaxPendingRequests);
    setState(ReloadFromNetworkRequested);
    emit needReloadFromNetwork();
}

void AbstractPapiContactsLoader::onReloadedFromNetwork(const Model::Contacts::ContactPtrList_t &contacts)
{
    setState(LoadedFromNetwork);
    const int accountId = currentAccountId();
    if (accountId != kNoAccount)
        storeInDB(accountId, contacts);
    publish(contacts);
    emit reloadedFromNetwork(contacts);
}

void AbstractPapiContactsLoader::onReloadedFromNetwork(NetworkRequestId request,
                                                       const Model::Contacts::ContactPtrList_t &contacts)
{
    const auto pending = m_pendingRequests.constFind(request);
    if (pending == m_pendingRequests.cend()) {
        qCDebug(lcContacts).noquote() << Q_FUNC_INFO << "answer to a request made before the reset dropped";
        return;
    }
    const int accountId = pending.value();
    m_pendingRequests.erase(pending);
    if (accountId != currentAccountId()) {
        // Fetched for the account signed in before: neither shown nor cached
        // under the one signed in now.
        qCDebug(lcContacts).noquote() << Q_FUNC_INFO << "answer for another account dropped";
        return;
    }
    setState(LoadedFromNetwork);
    storeInDB(accountId, contacts);
    publish(contacts);
    emit reloadedFromNetwork(contacts);
}

void AbstractPapiContactsLoader::onReloadFromNetworkFailed()
{
    // The list keeps what it shows and the cache stays.
    setState(ReloadFromNetworkFailed);
}

void AbstractPapiContactsLoader::onReloadFromNetworkFailed(NetworkRequestId request)
{
    if (!m_pendingRequests.remove(request)) {
        qCDebug(lcContacts).noquote() << Q_FUNC_INFO << "failure of a request made before the reset ignored";
        return;
    }
    onReloadFromNetworkFailed();
}

void AbstractPapiContactsLoader::publish(const Model::Contacts::ContactPtrList_t &contacts)
{
    m_contacts = contacts;
    emit reloaded(m_contacts);
}

void AbstractPapiContactsLoader::storeInDB(int accountId,
                                           const Model::Contacts::ContactPtrList_t &contacts) const
{
    // An empty list means the account has no such contact left.
    if (contacts.isEmpty())
        DatabaseThreadService::instanceExecuteCommand(new DBC_ContactRemover(accountId, m_kind));
    else
        DatabaseThreadService::instanceExecuteCommand(new DBC_ContactReplacer(contacts, accountId, m_kind));
}
