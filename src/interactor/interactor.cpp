#include "interactor.h"

#include "accountavatarmanager.h"
#include "accountcontroller.h"
#include "accountcontrollerfactory.h"
#include "accountsmodel.h"
#include "bundlesmanager.h"
#include "calleventsdbsaver.h"
#include "databasethreadservice.h"
#include "dbc_accounteditor.h"
#include "dbc_accountinserter.h"
#include "dbc_accountremover.h"
#include "dbc_contacteditor.h"
#include "dbc_contactinserter.h"
#include "dbc_contactremover.h"
#include "eventconstructor.h"
#include "historymanager.h"
#include "microphoneaccessgate.h"
#include "officecontactsloadingprocessinformer.h"
#include "permissions.h"
#include "phoneactivationobserver.h"
#include "phonesettings.h"
#include "phonethread.h"
#include "platformcontactsstorage.h"
#include "profilenotificationmodel.h"
#include "rawdtmfplayer.h"
#include "settings.h"
#include "workplacesavatarsupdater.h"
#include "workplacesstatusupdater.h"

#include "contactbase.h"
#include "contactsmodel_ref.h"
#include "contactsmodel_ref_union.h"
#include "databasecontactsloader.h"
#include "errorcodes.h"
#include "interactorlog.h"
#include "jsonrpcapi.h"
#include "kovworkplacesloader.h"
#include "networkaccessibility.h"
#include "officecontactconversions.h"
#include "payonlinenetworkmanager.h"
#include "retrylater.h"
#include "send.h"
#include "tokenkeeper.h"
#include "typeregistrars.h"
#include "workplacerequests.h"

#include <QCoreApplication>
#include <QThread>

namespace {
const TypeRegistrar<Interactor::InteractorErrors> registerInteractorErrors("Interactor::InteractorErrors");
} // namespace

namespace Interactor {

Interactor::Interactor(QObject *parent)
    : QObject(parent)
{ }

Interactor::~Interactor()
{
    // The engine ends its calls and its registration first, while every
    // service that hears of them still exists. An engine never made has
    // nothing to end: making one here would only claim the process-wide
    // callback sink of the SIP library on the way out.
    if (m_phone)
        m_phone->Deinit();

    m_microphoneAccessGate.reset();
    m_callEventsDBSaver.reset();
    m_phoneSettings.reset();
    m_contactsStorage.reset();
    m_accountAvatarManager.reset();
    m_editAccountMethod.reset();
    m_addAccountMethod.reset();
    m_advertisingIdMethod.reset();
    m_permissions.reset();
    m_bundlesManager.reset();
    m_workplacesRetry.reset();
    // The informer is a child: the QObject base deletes it.
    m_officeContactsInformer.clear();
    // The workplaces loader goes with the contact list that owns it.
    m_kovWorkplacesLoader.clear();
    m_accountController.reset();
    m_rawDtmfPlayer.reset();
    m_eventConstructor.reset();
    m_workplacesStatusUpdater.reset();
    m_workplacesAvatarsUpdater.reset();
    m_historyManager.reset();
    releaseInItsThread(std::move(m_contactsModel));
    m_payOnlineApi.reset();
    m_jsonRpcApi.reset();
    m_networkAccessibility.reset();
    m_phoneActivationObserver.reset();
    m_phone.reset();
    releaseInItsThread(std::move(m_profileNotificationsModel));
    releaseInItsThread(std::move(m_accountsModel));
}

template<typename T> void Interactor::releaseInItsThread(std::unique_ptr<T> object)
{
    if (!object)
        return;
    // Views in the GUI thread may still hold the list while the worker thread
    // ends: it goes when its own thread next serves events.
    if (object->thread() == QThread::currentThread())
        object.reset();
    else
        object.release()->deleteLater();
}

AccountsModel &Interactor::accountsModel()
{
    if (!m_accountsModel) {
        m_accountsModel = std::make_unique<AccountsModel>(nullptr);
        if (QCoreApplication *application = QCoreApplication::instance())
            m_accountsModel->moveToThread(application->thread());
    }
    return *m_accountsModel;
}

const AccountsModel *Interactor::accountsModel() const
{
    return m_accountsModel.get();
}

AccountsModel *Interactor::accountsItemModel()
{
    return &accountsModel();
}

QSharedPointer<Model::Accounts::Base> Interactor::getCurrentAccount() const
{
    return m_accountsModel ? m_accountsModel->currentItem() : QSharedPointer<Model::Accounts::Base>();
}

QSharedPointer<Model::Accounts::Base> Interactor::currentAccountCopy() const
{
    return m_accountsModel ? m_accountsModel->currentItemCopy() : nullptr;
}

std::function<QSharedPointer<const Model::Accounts::Base>()> Interactor::currentAccountSource() const
{
    // Reads the list at each call and never makes it; nothing once the facade
    // is gone.
    return [self = QPointer<const Interactor>(this)]() -> QSharedPointer<const Model::Accounts::Base> {
        return self ? self->currentAccountCopy() : nullptr;
    };
}

QSharedPointer<Model::Accounts::Base> Interactor::defaultAccount() const
{
    return getCurrentAccount();
}

PhoneThread &Interactor::phone()
{
    if (!m_phone)
        m_phone = std::make_unique<PhoneThread>();
    return *m_phone;
}

PhoneActivationObserver &Interactor::phoneActivationObserver()
{
    if (!m_phoneActivationObserver)
        m_phoneActivationObserver = std::make_unique<PhoneActivationObserver>(&phone(), nullptr);
    return *m_phoneActivationObserver;
}

OfficeContactsLoadingProcessInformer &Interactor::officeContactsInformer()
{
    if (!m_officeContactsInformer)
        m_officeContactsInformer = new OfficeContactsLoadingProcessInformer(this);
    return *m_officeContactsInformer;
}

void Interactor::setInitialized()
{
    m_initialized = true;
    emit initialized();
}

QString Interactor::advertisingId() const
{
    return {};
}

namespace {

// The list keeps records of this thread: one of another thread is copied.
QSharedPointer<Model::Accounts::Base> inThisThread(QSharedPointer<Model::Accounts::Base> account)
{
    if (account->thread() == QThread::currentThread())
        return account;
    return QSharedPointer<Model::Accounts::Base>(new Model::Accounts::Base(*account));
}

} // namespace

void Interactor::addAccount(QSharedPointer<Model::Accounts::Base> account, bool remember)
{
    if (!account)
        return;
    account = inThisThread(std::move(account));
    accountsModel().add(account);
    auto *inserter = new DBC_AccountInserter(account);
    if (remember) {
        connect(inserter, &DBC_AccountInserter::newIdReady, this, &Interactor::saveAccountIdLikeLastToDB);
        connect(inserter, &DBC_AccountInserter::newIdReady, this,
                &Interactor::saveAccountIdLikePreviousConnectedToDB);
    }
    DatabaseThreadService::instanceExecuteCommand(inserter);
}

void Interactor::editAccount(QSharedPointer<Model::Accounts::Base> account)
{
    if (!account)
        return;
    account = inThisThread(std::move(account));
    DatabaseThreadService::instanceExecuteCommand(new DBC_AccountEditor(account));
    accountsModel().edit(account);
}

void Interactor::removeAccount(int index)
{
    AccountsModel &accounts = accountsModel();
    const QSharedPointer<Model::Accounts::Base> account = accounts.itemByIndex(index);
    if (!account || account->id() == -1)
        return;
    // The current account is signed out first: removed while signed in, its
    // token, its line and its state would outlive it.
    if (m_accountController && account == accounts.currentItem()) {
        if (m_accountController->authorizationState() == AccountController::AuthorizedState)
            deactivatePhoneAccount();
        else
            m_accountController->Unauthorize();
    }
    // Found again by the record: the sign-out may have removed it already (an
    // account without a web login goes with it), and the rows may have moved.
    const int row = accounts.indexByAccount(account);
    if (row < 0)
        return;
    DatabaseThreadService::instanceExecuteCommand(new DBC_AccountRemover(account->id()));
    accounts.removeByIndex(row);
}

QSharedPointer<Model::Accounts::Base> Interactor::getLastLoginAccount()
{
    return storedAccount(Settings::instance().getLastAccountId());
}

QSharedPointer<Model::Accounts::Base> Interactor::getPreviousConnectedAccount()
{
    return storedAccount(Settings::instance().getPreviousConnectedAccountId());
}

QSharedPointer<Model::Accounts::Base> Interactor::storedAccount(int id)
{
    return id < 0 ? Model::Accounts::Base::empty() : accountsModel().accountById(id);
}

void Interactor::saveAccountIdLikeLastToDB(int inAccountID)
{
    Settings::instance().setLastAccountId(inAccountID);
}

void Interactor::saveAccountIdLikePreviousConnectedToDB(int inAccountID)
{
    Settings::instance().setPreviousConnectedAccountId(inAccountID);
}

void Interactor::saveCurrentAccountId()
{
    const QSharedPointer<Model::Accounts::Base> account = getCurrentAccount();
    if (!account)
        return;
    saveAccountIdLikeLastToDB(account->id());
    saveAccountIdLikePreviousConnectedToDB(account->id());
}

// A call ends on the engine's thread while the worker thread may be setting
// the account's services: the count is read and changed on the listed record
// under the list's lock, never by assigning back a copy taken before the
// services came.
int Interactor::accountIncrementBestCallsCount()
{
    if (!m_accountsModel)
        return 0;
    int count = 0;
    const QSharedPointer<Model::Accounts::Base> changed =
        m_accountsModel->changeCurrent([&count](Model::Accounts::Base &account) {
            count = account.bestCallsCount() < 0 ? 1 : account.bestCallsCount() + 1;
            account.setBestCallsCount(count);
        });
    if (!changed)
        return 0;
    DatabaseThreadService::instanceExecuteCommand(new DBC_AccountEditor(changed));
    return count;
}

void Interactor::accountResetBestCallsCount()
{
    if (!m_accountsModel)
        return;
    bool reset = false;
    const QSharedPointer<Model::Accounts::Base> changed =
        m_accountsModel->changeCurrent([&reset](Model::Accounts::Base &account) {
            reset = account.bestCallsCount() != 0;
            account.setBestCallsCount(0);
        });
    if (changed && reset)
        DatabaseThreadService::instanceExecuteCommand(new DBC_AccountEditor(changed));
}

KovWorkplacesLoader &Interactor::kovWorkplacesLoader()
{
    contactsModel();
    Q_ASSERT(m_kovWorkplacesLoader);
    return *m_kovWorkplacesLoader;
}

ContactsModel_ref_union &Interactor::contactsModel()
{
    if (!m_contactsModel)
        m_contactsModel.reset(createContactsModel());
    return *m_contactsModel;
}

const ContactsModel_ref_union *Interactor::contactsModel() const
{
    return m_contactsModel.get();
}

ContactsModel_ref_union *Interactor::createContactsModel()
{
    officeContactsInformer();
    auto *workplacesLoader = new KovWorkplacesLoader(currentAccountSource());
    m_kovWorkplacesLoader = workplacesLoader;
    // The loader asks in the GUI thread, where its request id is read; the
    // request is the facade's own, made in its thread.
    connect(
        workplacesLoader, &KovWorkplacesLoader::needReloadFromNetwork, workplacesLoader,
        [self = QPointer<Interactor>(this), workplacesLoader] {
            if (!self)
                return;
            const quint64 request = workplacesLoader->lastNetworkRequest();
            QMetaObject::invokeMethod(self, [self, request] {
                if (self->m_officeContactsInformer)
                    self->m_officeContactsInformer->startWorkplacesLoading();
                self->requestWorkplaceList(request);
            });
        },
        Qt::DirectConnection);
    auto *workplaces = new ContactsModel_ref(workplacesLoader, ContactsModel_ref::Workplaces);
    auto *contacts = new ContactsModel_ref_union(workplaces);
    followAuthorization(accountController());

    auto *serviceLoader = new DatabaseContactsLoader(Model::Contacts::Kinds::Service);
    auto *serviceContacts = new ContactsModel_ref(serviceLoader, ContactsModel_ref::ServiceContacts);
    contacts->addContactsModel(serviceContacts);

    // Views live in the GUI thread; the members, their loaders and the
    // loaders' database answers follow the list there.
    if (const QCoreApplication *application = QCoreApplication::instance())
        contacts->moveToThread(application->thread());
    QMetaObject::invokeMethod(serviceLoader, &DatabaseContactsLoader::reload);
    return contacts;
}

template<typename F> void Interactor::inLoaderThread(F change)
{
    // The loader is the context: a change that arrives after the list went is
    // dropped, and the facade is not needed by then.
    KovWorkplacesLoader *loader = &kovWorkplacesLoader();
    QMetaObject::invokeMethod(loader, [loader, change = std::move(change)] { change(*loader); });
}

bool Interactor::addContact(QSharedPointer<const Model::Contacts::Base> contact)
{
    if (!contact)
        return false;
    const QSharedPointer<Model::Accounts::Base> account = currentAccountCopy();
    // The stored row belongs to an account: a contact listed without one would
    // vanish at the next start with no word to the user.
    if (!account || !account->isValid()) {
        qCCritical(lcInteractor).noquote()
            << Q_FUNC_INFO << "Current account not valid for adding new contact in DB!";
        return false;
    }
    ContactsModel_ref_union &contacts = contactsModel();
    const QSharedPointer<Model::Contacts::Base> copy(contact->clone());
    copy->setId(QString::number(contacts.getNextContactId()));
    // A listed record lives in the list's thread.
    copy->moveToThread(contacts.thread());
    if (!contacts.add(copy, ContactsModel_ref::Undefined)) {
        qCWarning(lcInteractor).noquote() << Q_FUNC_INFO << "contact refused by the list";
        return false;
    }
    DatabaseThreadService::instanceExecuteCommand(new DBC_ContactInserter(copy, account->id()));
    return true;
}

void Interactor::editContact(QSharedPointer<const Model::Contacts::Base> contact)
{
    if (!contact)
        return;
    ContactsModel_ref_union &contacts = contactsModel();
    const QSharedPointer<Model::Contacts::Base> copy(contact->clone());
    copy->moveToThread(contacts.thread());
    contacts.updateContact(copy);
    DatabaseThreadService::instanceExecuteCommand(new DBC_ContactEditor(copy));
}

void Interactor::deleteContact(const Model::Contacts::Identity &identity)
{
    const QSharedPointer<Model::Accounts::Base> account = currentAccountCopy();
    if (!account || !account->isValid())
        return;
    DatabaseThreadService::instanceExecuteCommand(new DBC_ContactRemover(identity, account->id()));
    contactsModel().deleteContact(identity, ContactsModel_ref::Undefined);
}

void Interactor::followAuthorization(AccountController &controller)
{
    connect(
        &controller, &AccountController::authorizationStateChanged, this,
        [this,
         controller = QPointer<AccountController>(&controller)](AccountController::AuthorizationState state) {
            switch (state) {
            case AccountController::UnauthorizedState:
                inLoaderThread([](KovWorkplacesLoader &loader) { loader.reset(); });
                // The signed-out account's calls are not shown to the next one.
                if (m_historyManager)
                    m_historyManager->clear();
                return;
            case AccountController::AuthorizingState:
                return;
            case AccountController::AuthorizedState:
                break;
            }
            // The cached workplaces show while the network answer is awaited.
            inLoaderThread([](KovWorkplacesLoader &loader) { loader.reloadFromDB(); });
            const QSharedPointer<Model::Accounts::Base> account = currentAccountCopy();
            if (!account) {
                qCCritical(lcInteractor).noquote() << Q_FUNC_INFO << "invalid current account!!!";
                return;
            }
            if (!account->workplaceId().isEmpty()) {
                inLoaderThread([](KovWorkplacesLoader &loader) { loader.requestReloadFromNetwork(); });
            } else if (controller) {
                // The workplace id comes with the account information; a
                // change of state before then drops the wait.
                auto *waiting = new QObject(this);
                // One-off: cut at once, not only when the deferred deletion runs.
                const auto endWait = [controller, waiting] {
                    QObject::disconnect(controller, nullptr, waiting, nullptr);
                    waiting->deleteLater();
                };
                connect(controller, &AccountController::accountInfoUpdated, waiting, [this, endWait] {
                    endWait();
                    inLoaderThread([](KovWorkplacesLoader &loader) { loader.requestReloadFromNetwork(); });
                });
                connect(controller, &AccountController::authorizationStateChanged, waiting, endWait);
            }
            // Accounts billed "itl" show the cloud history instead.
            if (account->billing().compare(QLatin1String("itl"), Qt::CaseInsensitive) != 0)
                historyManager().onContactsReloaded();
        });
    // Switching accounts drops the calls of the one left at once; the new
    // account's history follows its sign-in.
    connect(&accountsModel(), &AccountsModel::currentIndexChanged, this, [this] {
        if (m_historyManager)
            m_historyManager->followCurrentAccount();
        // A retry of the workplaces belongs to the account that was current;
        // the next account's failures are counted afresh.
        if (m_workplacesRetry)
            m_workplacesRetry->reset();
        m_workplacesTokenWait.reset();
    });
    connect(&controller, &AccountController::accountBillingChanged, this, [this](const QString &billing) {
        if (billing != QLatin1String("zel"))
            inLoaderThread([](KovWorkplacesLoader &loader) { loader.requestReloadFromNetwork(); });
    });
}

void Interactor::requestWorkplaceList(quint64 request)
{
    using namespace JsonRpcApi::v2;
    const QPointer<GetWorkplaceListReply> reply = send<GetWorkplaceList>(&softphoneapiV2());
    connect(reply, &GetWorkplaceListReply::finished, this,
            [this, request](const QList<QSharedPointer<::JsonRpcApi::KovContact>> &workplaces) {
                onWorkplaceListReceived(request, workplaces);
            });
    connect(reply, &ReplyBase::error, this, [this, request](int code, const QString &message) {
        onWorkplaceListFailed(request, code, message);
    });
}

void Interactor::onWorkplaceListReceived(quint64 request,
                                         const QList<QSharedPointer<::JsonRpcApi::KovContact>> &workplaces)
{
    emit workplacesLoaded();
    const QSharedPointer<Model::Accounts::Base> account = currentAccountCopy();
    if (!account) {
        // The list belongs to nobody now, but the fetch is over: the loader
        // keeps what it shows and the user interface stops reporting loading.
        qCInfo(lcInteractor).noquote() << Q_FUNC_INFO << "workplace list dropped: no current account";
        inLoaderThread([request](KovWorkplacesLoader &loader) { loader.onReloadFromNetworkFailed(request); });
    } else {
        if (m_workplacesRetry)
            m_workplacesRetry->succeeded();
        m_workplacesTokenWait.reset();
        // The user's own workplace is not a colleague.
        Model::Contacts::ContactPtrList_t contacts =
            ::JsonRpcApi::Convert2ModelContacts(workplaces, {account->workplaceId()});
        ContactsModel_ref_union &list = contactsModel();
        for (const Model::Contacts::ContactPtr_t &contact : std::as_const(contacts)) {
            // Avatars already fetched survive the reload: the web API sends none.
            const Model::Contacts::ContactPtr_t listed = list.contactByIdentity(contact->identity());
            if (listed && listed->kind() == Model::Contacts::Kinds::Workplace) {
                contact->setIcon(listed->icon());
                contact->setIconHash(listed->iconHash());
            }
            contact->moveToThread(list.thread());
        }
        inLoaderThread([request, contacts](KovWorkplacesLoader &loader) {
            loader.onReloadedFromNetwork(request, contacts);
        });
    }
    if (m_officeContactsInformer)
        m_officeContactsInformer->stopWorkplacesLoading();
}

void Interactor::onWorkplaceListFailed(quint64 request, int code, const QString &message)
{
    qCDebug(lcInteractor).noquote() << "workplace reload failed with code" << code << ", message:" << message;
    inLoaderThread([request](KovWorkplacesLoader &loader) { loader.onReloadFromNetworkFailed(request); });
    if (m_officeContactsInformer)
        m_officeContactsInformer->stopWorkplacesLoading();
    // The contact list would stay empty until the next sign-in: it is asked
    // for again, later each time, at once when the network returns, and a
    // few times at most; then the user's reload or the next sign-in asks.
    if (code == ::JsonRpcApi::ErrorCode::RequestNotImplemented || !currentAccountCopy())
        return;
    // A token the server keeps refusing, or a refused login, is the session's:
    // the token keeper renews it and ends the session when the server refuses
    // every new one. Asked again from here, the list would only wake that
    // cycle again.
    if (code == ::JsonRpcApi::ErrorCode::AuthenticationRequired)
        return;
    // Any other failure may be the token service's (its outage reaches the
    // call with its own code) and the keeper asks for a token again: the list
    // comes with that token, whatever the retries below have left.
    fetchWorkplacesWithNextToken();
    if (!m_workplacesRetry) {
        const ::JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy = softphoneapiV2().resendPolicy();
        m_workplacesRetry = std::make_unique<RetryLater>(&softphoneapiV2(), policy.refetchFirstPauseMs,
                                                         policy.refetchPauseCapMs, policy.maxRefetches, this);
    }
    const int pause = m_workplacesRetry->schedule(
        [this] { inLoaderThread([](KovWorkplacesLoader &loader) { loader.requestReloadFromNetwork(); }); });
    if (pause < 0)
        qCWarning(lcInteractor).noquote()
            << "workplace list not asked for again: it failed too often in a row";
    else
        qCInfo(lcInteractor).noquote() << "workplace list asked for again in" << pause << "ms";
}

void Interactor::fetchWorkplacesWithNextToken()
{
    const QPointer<::JsonRpcApi::v2::Token::Keeper> keeper =
        ::JsonRpcApi::v2::Token::Accessor::find(&softphoneapiV2());
    if (!keeper)
        return;
    // One wait at a time; a new keeper is a new sign-in, which asks by itself.
    m_workplacesTokenWait = std::make_unique<QObject>();
    connect(keeper, &::JsonRpcApi::v2::Token::Keeper::tokenActive, m_workplacesTokenWait.get(), [this] {
        m_workplacesTokenWait.release()->deleteLater();
        if (m_workplacesRetry)
            m_workplacesRetry->cancel();
        if (currentAccountCopy())
            inLoaderThread([](KovWorkplacesLoader &loader) { loader.requestReloadFromNetwork(); });
    });
}

Platform::NetworkAccessibility &Interactor::networkAccessibility()
{
    if (!m_networkAccessibility) {
        // Child as well as member: the member decides when it goes.
        m_networkAccessibility = std::make_unique<Platform::NetworkAccessibility>(this);
        m_networkAccessibility->start();
    }
    return *m_networkAccessibility;
}

::JsonRpcApi::v2::JsonRpcApi &Interactor::softphoneapiV2()
{
    if (!m_jsonRpcApi)
        m_jsonRpcApi = std::make_unique<::JsonRpcApi::v2::JsonRpcApi>(nullptr);
    return *m_jsonRpcApi;
}

XmlRpcApi::PayOnlineNetworkManager &Interactor::payonlinexmlapi()
{
    if (!m_payOnlineApi)
        m_payOnlineApi = std::make_unique<XmlRpcApi::PayOnlineNetworkManager>(nullptr);
    return *m_payOnlineApi;
}

AccountController &Interactor::accountController()
{
    if (!m_accountController)
        m_accountController.reset(createAccountController());
    return *m_accountController;
}

AccountController *Interactor::createAccountController()
{
    return AccountControllerFactory::Create(accountsModel(), softphoneapiV2(), this);
}

Platform::Permissions &Interactor::permissions()
{
    if (!m_permissions) {
        m_permissions = std::make_unique<Platform::Permissions>(this);
        // The engine's sound devices tell whether there is a microphone.
        m_permissions->setCaptureDeviceProbe([self = QPointer<Interactor>(this)] {
            return self ? self->captureDevicePresence() : Platform::CaptureDevicePresence::Unknown;
        });
    }
    return *m_permissions;
}

HistoryManager &Interactor::historyManager()
{
    if (!m_historyManager) {
        m_historyManager = std::make_unique<HistoryManager>(currentAccountSource());
    }
    return *m_historyManager;
}

const HistoryManager *Interactor::historyManager() const
{
    return m_historyManager.get();
}

RawDtmfPlayer &Interactor::rawDtmfPlayer()
{
    if (!m_rawDtmfPlayer)
        m_rawDtmfPlayer = std::make_unique<RawDtmfPlayer>();
    return *m_rawDtmfPlayer;
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<PhoneThread> &member)
{
    bindGetter(member, &Interactor::phone);
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<PhoneActivationObserver> &member)
{
    bindGetter(member, &Interactor::phoneActivationObserver);
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<Platform::NetworkAccessibility> &member)
{
    bindGetter(member, &Interactor::networkAccessibility);
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<::JsonRpcApi::v2::JsonRpcApi> &member)
{
    bindGetter(member, &Interactor::softphoneapiV2);
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<XmlRpcApi::PayOnlineNetworkManager> &member)
{
    bindGetter(member, &Interactor::payonlinexmlapi);
}

// The accounts list and the informer are made on first use here too, so an
// action that runs before the start-up made them finds them rather than
// nothing.
// The process's settings store, whatever the facade: the getter holds nothing.
template<> void Interactor::access(PrivateAccessor::PrivateMember<Settings> &member)
{
    member.setGetter([]() -> Settings & { return Settings::instance(); });
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<AccountsModel> &member)
{
    bindGetter(member, &Interactor::accountsModel);
}

template<>
void Interactor::access(PrivateAccessor::PrivateMember<OfficeContactsLoadingProcessInformer> &member)
{
    bindGetter(member, &Interactor::officeContactsInformer);
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<AdvertisingId::Method> &member)
{
    member.setGetter([self = QPointer<Interactor>(this)]() -> AdvertisingId::Method & {
        Q_ASSERT(self);
        if (!self->m_advertisingIdMethod)
            self->m_advertisingIdMethod = std::make_unique<AdvertisingId::Method>(
                [facade = self] { return facade ? facade->advertisingId() : QString(); });
        return *self->m_advertisingIdMethod;
    });
}

} // namespace Interactor
