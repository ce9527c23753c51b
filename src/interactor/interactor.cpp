#include "interactor.h"

#include "accountcontroller.h"
#include "accountsmodel.h"
#include "databasethreadservice.h"
#include "dbc_accounteditor.h"
#include "dbc_accountinserter.h"
#include "dbc_accountremover.h"
#include "officecontactsloadingprocessinformer.h"
#include "phoneactivationobserver.h"
#include "phonethread.h"
#include "settings.h"

#include "interactorlog.h"
#include "jsonrpcapi.h"
#include "kovworkplacesloader.h"
#include "networkaccessibility.h"
#include "officecontactconversions.h"
#include "send.h"
#include "typeregistrars.h"
#include "workplacerequests.h"

#include <QCoreApplication>
#include <QThread>

namespace {
const TypeRegistrar<Interactor::InteractorErrors> registerInteractorErrors("Interactor::InteractorErrors");
}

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

    m_advertisingIdMethod.reset();
    // The informer is a child: the QObject base deletes it.
    m_officeContactsInformer.clear();
    m_kovWorkplacesLoader.reset();
    m_jsonRpcApi.reset();
    m_networkAccessibility.reset();
    m_phoneActivationObserver.reset();
    m_phone.reset();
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
    const QSharedPointer<Model::Accounts::Base> account = accountsModel().itemByIndex(index);
    if (!account || account->id() == -1)
        return;
    DatabaseThreadService::instanceExecuteCommand(new DBC_AccountRemover(account->id()));
    accountsModel().removeByIndex(index);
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

int Interactor::accountIncrementBestCallsCount()
{
    const QSharedPointer<Model::Accounts::Base> account = getCurrentAccount();
    if (!account)
        return 0;
    const int count = account->bestCallsCount() < 0 ? 1 : account->bestCallsCount() + 1;
    QSharedPointer<Model::Accounts::Base> changed(new Model::Accounts::Base(*account));
    changed->setBestCallsCount(count);
    editAccount(changed);
    return count;
}

void Interactor::accountResetBestCallsCount()
{
    const QSharedPointer<Model::Accounts::Base> account = getCurrentAccount();
    if (!account || account->bestCallsCount() == 0)
        return;
    QSharedPointer<Model::Accounts::Base> changed(new Model::Accounts::Base(*account));
    changed->setBestCallsCount(0);
    editAccount(changed);
}

KovWorkplacesLoader &Interactor::kovWorkplacesLoader()
{
    if (!m_kovWorkplacesLoader) {
        // Reads the list of accounts at each call and never makes it.
        m_kovWorkplacesLoader =
            std::make_unique<KovWorkplacesLoader>([this]() -> QSharedPointer<const Model::Accounts::Base> {
                return m_accountsModel ? m_accountsModel->currentItemCopy() : nullptr;
            });
        connect(
            m_kovWorkplacesLoader.get(), &KovWorkplacesLoader::needReloadFromNetwork,
            m_kovWorkplacesLoader.get(),
            [this] {
                officeContactsInformer().startWorkplacesLoading();
                requestWorkplaceList();
            },
            Qt::DirectConnection);
    }
    return *m_kovWorkplacesLoader;
}

void Interactor::followAuthorization(AccountController &controller)
{
    connect(&controller, &AccountController::authorizationStateChanged, this,
            [this, controller = QPointer<AccountController>(&controller)](
                AccountController::AuthorizationState state) {
                KovWorkplacesLoader &loader = kovWorkplacesLoader();
                switch (state) {
                case AccountController::UnauthorizedState:
                    loader.reset();
                    return;
                case AccountController::AuthorizingState:
                    return;
                case AccountController::AuthorizedState:
                    break;
                }
                const QSharedPointer<Model::Accounts::Base> account =
                    m_accountsModel ? m_accountsModel->currentItemCopy() : nullptr;
                if (!account) {
                    qCCritical(lcInteractor).noquote() << Q_FUNC_INFO << "invalid current account!!!";
                    return;
                }
                if (!account->workplaceId().isEmpty()) {
                    loader.requestReloadFromNetwork();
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
                        kovWorkplacesLoader().requestReloadFromNetwork();
                    });
                    connect(controller, &AccountController::authorizationStateChanged, waiting, endWait);
                }
            });
    connect(&controller, &AccountController::accountBillingChanged, this, [this](const QString &billing) {
        if (billing != QLatin1String("zel"))
            kovWorkplacesLoader().requestReloadFromNetwork();
    });
}

void Interactor::requestWorkplaceList()
{
    using namespace JsonRpcApi::v2;
    const QPointer<GetWorkplaceListReply> reply = send<GetWorkplaceList>(&softphoneapiV2());
    connect(reply, &GetWorkplaceListReply::finished, this, &Interactor::onWorkplaceListReceived);
    connect(reply, &ReplyBase::error, this, &Interactor::onWorkplaceListFailed);
}

void Interactor::onWorkplaceListReceived(const QList<QSharedPointer<JsonRpcApi::KovContact>> &workplaces)
{
    emit workplacesLoaded();
    const QSharedPointer<Model::Accounts::Base> account =
        m_accountsModel ? m_accountsModel->currentItemCopy() : nullptr;
    if (!account) {
        // The list belongs to nobody now, but the fetch is over: the loader
        // keeps what it shows and the user interface stops reporting loading.
        qCInfo(lcInteractor).noquote() << Q_FUNC_INFO << "workplace list dropped: no current account";
        kovWorkplacesLoader().onReloadFromNetworkFailed();
    } else {
        // The user's own workplace is not a colleague.
        kovWorkplacesLoader().onReloadedFromNetwork(
            JsonRpcApi::Convert2ModelContacts(workplaces, {account->workplaceId()}));
    }
    if (m_officeContactsInformer)
        m_officeContactsInformer->stopWorkplacesLoading();
}

void Interactor::onWorkplaceListFailed(int code, const QString &message)
{
    qCDebug(lcInteractor).noquote() << "workplace reload failed with code" << code << ", message:" << message;
    kovWorkplacesLoader().onReloadFromNetworkFailed();
    if (m_officeContactsInformer)
        m_officeContactsInformer->stopWorkplacesLoading();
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

JsonRpcApi::v2::JsonRpcApi &Interactor::softphoneapiV2()
{
    if (!m_jsonRpcApi)
        m_jsonRpcApi = std::make_unique<JsonRpcApi::v2::JsonRpcApi>(nullptr);
    return *m_jsonRpcApi;
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<PhoneThread> &member)
{
    member.setGetter([self = QPointer<Interactor>(this)]() -> PhoneThread & {
        Q_ASSERT(self);
        return self->phone();
    });
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<PhoneActivationObserver> &member)
{
    member.setGetter([self = QPointer<Interactor>(this)]() -> PhoneActivationObserver & {
        Q_ASSERT(self);
        return self->phoneActivationObserver();
    });
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<Platform::NetworkAccessibility> &member)
{
    member.setGetter([self = QPointer<Interactor>(this)]() -> Platform::NetworkAccessibility & {
        Q_ASSERT(self);
        return self->networkAccessibility();
    });
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<JsonRpcApi::v2::JsonRpcApi> &member)
{
    member.setGetter([self = QPointer<Interactor>(this)]() -> JsonRpcApi::v2::JsonRpcApi & {
        Q_ASSERT(self);
        return self->softphoneapiV2();
    });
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
    member.setGetter([self = QPointer<Interactor>(this)]() -> AccountsModel & {
        Q_ASSERT(self);
        return self->accountsModel();
    });
}

template<>
void Interactor::access(PrivateAccessor::PrivateMember<OfficeContactsLoadingProcessInformer> &member)
{
    member.setGetter([self = QPointer<Interactor>(this)]() -> OfficeContactsLoadingProcessInformer & {
        Q_ASSERT(self);
        return self->officeContactsInformer();
    });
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
