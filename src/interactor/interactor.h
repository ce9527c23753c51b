#pragma once

#include "accessor.h"
#include "contactidentity.h"
#include "interactorerrors.h"
#include "interactormethods.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class AccountController;
class HistoryManager;
class RawDtmfPlayer;
class PhoneActivationObserver;
class PhoneThread;
class Settings;
class AccountsModel;
class KovWorkplacesLoader;
class ContactsModel_ref_union;
class OfficeContactsLoadingProcessInformer;
namespace Model::Accounts {
class Base;
}
namespace Model::Contacts {
class Base;
}
namespace JsonRpcApi {
struct KovContact;
namespace v2 {
class JsonRpcApi;
}
} // namespace JsonRpcApi
namespace Platform {
class NetworkAccessibility;
class Permissions;
} // namespace Platform

namespace Interactor {

// The service facade of the back end: one per run, living on the interactor's
// worker thread. It creates each service the first time a getter asks for it
// and owns it until the facade itself goes. Actions reach the services through
// access(); nothing on the GUI thread calls the facade directly.
class Interactor : public QObject
{
    Q_OBJECT

public:
    explicit Interactor(QObject *parent = nullptr);
    ~Interactor() override;

    bool isInitialized() const { return m_initialized; }
    void setInitialized();

    // The staged start of the services; called once, on the worker thread,
    // by the start-up's first batch.
    void initialize();

    // Empty on this platform.
    QString advertisingId() const;

    // The accounts list lives in the GUI thread, where its views are; the
    // facade owns it. The const getter creates nothing: null until made.
    AccountsModel &accountsModel();
    const AccountsModel *accountsModel() const;
    AccountsModel *accountsItemModel();

    // The current account; null while there is none (or no accounts list yet).
    QSharedPointer<Model::Accounts::Base> getCurrentAccount() const;
    QSharedPointer<Model::Accounts::Base> defaultAccount() const;

    // The telephony engine, made without a core on first use: its
    // initialisation is the start-up's business. It lives on the facade's
    // thread and is de-initialised before any other service goes.
    PhoneThread &phone();
    // Follows the engine's registration; made over phone() on first use.
    PhoneActivationObserver &phoneActivationObserver();

    // Made on first use, a child of the facade.
    OfficeContactsLoadingProcessInformer &officeContactsInformer();

    // Accounts, in the list and in the database. An account object of another
    // thread is copied first. With remember, the new database id becomes the
    // last and the previously connected account.
    void addAccount(QSharedPointer<Model::Accounts::Base> account, bool remember);
    void editAccount(QSharedPointer<Model::Accounts::Base> account);
    // An account never stored (id -1) or a row out of range changes nothing.
    void removeAccount(int index);
    // The good-calls count of the current account; 0 and nothing stored
    // without one.
    int accountIncrementBestCallsCount();
    void accountResetBestCallsCount();

    // The workplaces of the current account's company, the loader of the
    // contact list's main model (which owns it). Its requests for a network
    // reload are answered by the facade with "getWorkplaceList".
    KovWorkplacesLoader &kovWorkplacesLoader();

    // The company contact list: the workplaces, then the stored service
    // contacts. Made once, on first use; it lives in the GUI thread with its
    // views and goes with the facade. The const getter creates nothing.
    ContactsModel_ref_union &contactsModel();
    const ContactsModel_ref_union *contactsModel() const;

    // Changes to the contact list and the local database; none reaches the
    // web API. Stored rows belong to the current account: without a valid
    // one, adding is refused (false, nothing listed or stored) and deleting
    // does nothing. Null contacts change nothing.
    bool addContact(QSharedPointer<const Model::Contacts::Base> contact);
    void editContact(QSharedPointer<const Model::Contacts::Base> contact);
    void deleteContact(const Model::Contacts::Identity &identity);

    // Keeps the company list in step with the controller: emptied on sign-out,
    // fetched again on sign-in (once the account's workplace id is known) and
    // when the billing changes to anything but "zel".
    void followAuthorization(AccountController &controller);

    Platform::NetworkAccessibility &networkAccessibility();
    JsonRpcApi::v2::JsonRpcApi &softphoneapiV2();

    // Signs the accounts in and out; made with the accounts list and the web
    // API client, a child of the facade.
    AccountController &accountController();
    Platform::Permissions &permissions();
    // The local call history of the current account. The const getter
    // creates nothing: null until made.
    HistoryManager &historyManager();
    const HistoryManager *historyManager() const;
    // The dial pad's key tones, outside any call.
    RawDtmfPlayer &rawDtmfPlayer();

    // Fills an action's service slot with a getter bound to this facade. Only
    // the services specialised below exist; filling creates nothing.
    template<typename T> void access(PrivateAccessor::PrivateMember<T> &member);

Q_SIGNALS:
    void initialized();
    void phoneInitialized();
    void errorOccured(::Interactor::InteractorErrors error);
    void workplacesLoaded();
    void languageChangeRequested(QString locale);
    void applicationZoneChanged();

public Q_SLOTS:
    void saveAccountIdLikeLastToDB(int inAccountID);
    void saveAccountIdLikePreviousConnectedToDB(int inAccountID);
    void saveCurrentAccountId();

private:
    Q_DISABLE_COPY_MOVE(Interactor)

    template<typename T> static void releaseInItsThread(std::unique_ptr<T> object);

    ContactsModel_ref_union *createContactsModel();
    // The loader lives with the contact list in the GUI thread; its state
    // changes there, whichever thread asks.
    template<typename F> void inLoaderThread(F change);

    void requestWorkplaceList();
    void onWorkplaceListReceived(const QList<QSharedPointer<JsonRpcApi::KovContact>> &workplaces);
    void onWorkplaceListFailed(int code, const QString &message);

    // Declaration order is construction order; the destructor releases them in
    // reverse, spelled out.
    bool m_initialized = false;
    std::unique_ptr<AccountsModel> m_accountsModel;
    std::unique_ptr<PhoneThread> m_phone;
    std::unique_ptr<PhoneActivationObserver> m_phoneActivationObserver;
    std::unique_ptr<Platform::NetworkAccessibility> m_networkAccessibility;
    std::unique_ptr<JsonRpcApi::v2::JsonRpcApi> m_jsonRpcApi;
    std::unique_ptr<ContactsModel_ref_union> m_contactsModel;
    std::unique_ptr<HistoryManager> m_historyManager;
    std::unique_ptr<RawDtmfPlayer> m_rawDtmfPlayer;
    std::unique_ptr<AccountController> m_accountController;
    // Owned by the contact list's main model.
    QPointer<KovWorkplacesLoader> m_kovWorkplacesLoader;
    QPointer<OfficeContactsLoadingProcessInformer> m_officeContactsInformer;
    std::unique_ptr<Platform::Permissions> m_permissions;
    std::unique_ptr<AdvertisingId::Method> m_advertisingIdMethod;
};

template<> void Interactor::access(PrivateAccessor::PrivateMember<Settings> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<AccountsModel> &member);
template<>
void Interactor::access(PrivateAccessor::PrivateMember<OfficeContactsLoadingProcessInformer> &member);

template<> void Interactor::access(PrivateAccessor::PrivateMember<PhoneThread> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<PhoneActivationObserver> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<Platform::NetworkAccessibility> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<JsonRpcApi::v2::JsonRpcApi> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<AdvertisingId::Method> &member);

} // namespace Interactor
