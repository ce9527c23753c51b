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
    if (!account || account->id() < 0)
        return kNoAccount;
    // Signed in with a web login, with a SIP login (whose token the SIP
    // credentials fetch), or the demo account: each has a company list of
    // its own, cached under its own id.
    const bool sipLogin = !account->sipLogin().isEmpty() && !account->sipPassword().isEmpty();
    if (account->isValid() || sipLogin || account->kind() == Model::Accounts::Base::DEMO)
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
    // A request waiting for a load of before the reset goes with it; its
    // queued wake-ups go with the context.
    delete m_waitContext.data();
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
        [this, accountId, generation = m_generation](const Model::Contacts::ContactPtrList_t &contacts, int) {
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
        auto *context = new QObject(this);
        m_waitContext = context;
        connect(
            this, &AbstractPapiContactsLoader::stateChanged, context,
            [this, context](LoaderState state) { onNetworkWaitEnded(context, state); }, Qt::QueuedConnection);
        return;
    }
    sendNetworkRequestForCurrentAccount();
}

void AbstractPapiContactsLoader::onNetworkWaitEnded(QObject *context, LoaderState state)
{
    // One-off: the first change after the request decides; later ones,
    // already queued, find the context gone.
    if (context != m_waitContext)
        return;
    m_waitContext = nullptr;
    context->deleteLater();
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
    storeInDB(currentAccountId(), contacts);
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
    if (accountId == kNoAccount)
        return;
    // An empty list means the account has no such contact left.
    if (contacts.isEmpty())
        DatabaseThreadService::instanceExecuteCommand(new DBC_ContactRemover(accountId, m_kind));
    else
        DatabaseThreadService::instanceExecuteCommand(new DBC_ContactReplacer(contacts, accountId, m_kind));
}

void AbstractPapiContactsLoader::replaceContactsInDB(const Model::Contacts::ContactPtrList_t &contacts) const
{
    if (contacts.isEmpty())
        return;
    storeInDB(currentAccountId(), contacts);
}

void AbstractPapiContactsLoader::removeContactsFromDB()
{
    storeInDB(currentAccountId(), {});
}
