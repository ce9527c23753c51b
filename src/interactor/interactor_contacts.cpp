// The facade's sign-in and sign-out, the address book, contact lookups, the
// own avatar, and the services actions reach through them.
#include "interactor.h"

#include "accountavatarmanager.h"
#include "accountcontroller.h"
#include "accountsmodel.h"
#include "contactbase.h"
#include "contactschangedhook.h"
#include "contactsmodel_ref_union.h"
#include "historyevent.h"
#include "historymanager.h"
#include "interactorlog.h"
#include "kovworkplacesloader.h"
#include "permissions.h"
#include "phoneconfigurator.h"
#include "phonethread.h"
#include "platformcontactsstorage.h"
#include "thumbscontainer.h"

namespace Interactor {

// Signing in and activating the phone account take the same path: both hand the credentials to the
// account controller with the same false flag. The line itself is activated later, when the
// controller's sipCredentials signal reaches activateAccount.
void Interactor::signIn(const QString &login, const QString &password)
{
    accountController().Authorize(login, password, false);
}

void Interactor::activatePhoneAccount(const QString &login, const QString &password)
{
    accountController().Authorize(login, password, false);
}

void Interactor::signOut()
{
    deactivatePhoneAccount();
}

// Sign-out goes through here as well. The engine's line is deactivated first, and only then is the
// controller unauthorized. In any state other than AuthorizedState the call is only logged, so a
// repeated sign-out does nothing.
void Interactor::deactivatePhoneAccount()
{
    AccountController &controller = accountController();
    if (controller.authorizationState() != AccountController::AuthorizedState) {
        qCDebug(lcInteractor).noquote() << Q_FUNC_INFO << "not signed in:" << controller.authorizationState();
        return;
    }
    phone().DeactivateAccount();
    controller.Unauthorize();
}

void Interactor::customerRegistered(const QString &, const QString &, const QString &) { }

void Interactor::addHistoryEvent(QSharedPointer<HistoryEvent>) { }

void Interactor::setSeenHistoryCalls()
{
    historyManager().setSeenAllCalls();
}

// Unlike setSeenHistoryCalls, these const getters never create the history manager. Before it
// exists, views get a null model and must cope with it.
QAbstractItemModel *Interactor::historyModel() const
{
    return m_historyManager ? m_historyManager->history() : nullptr;
}

QAbstractItemModel *Interactor::aggregateCallsHistory() const
{
    return m_historyManager ? m_historyManager->aggregateCallsHistory() : nullptr;
}

// Built on first use and kept for the facade's life. The hook is a child of the facade, while the
// storage is owned only by the member. A contacts change resets the storage cache with false and
// drops every cached thumbnail, so pictures are reloaded from the changed book.
Utility::PlatformContactsStorage &Interactor::contactsStorage()
{
    if (m_contactsStorage)
        return *m_contactsStorage;

    auto *hook = new Platform::ContactsChangedHook(this);
    m_contactsStorage = std::make_unique<Utility::PlatformContactsStorage>(nullptr);
    connect(hook, &Platform::ContactsChangedHook::contactsChanged, this, [this] {
        if (m_contactsStorage)
            m_contactsStorage->resetCache(false);
        ThumbsContainer::instance()->clearThumbs();
    });

    Platform::Permissions &access = permissions();
    if (access.contactsAccess() == Platform::Permissions::Granted) {
        hook->start();
    } else {
        // Until the address book may be read, nothing it says is watched;
        // what was cached before the grant is dropped without a word (the
        // views hear of the grant itself).
        qCInfo(lcInteractor).noquote() << Q_FUNC_INFO << "waiting for contacts access";
        // The connection's context object: deleting it or disconnecting it ends the wait, and the
        // hook is started at most once from this path.
        auto *waiting = new QObject(this);
        connect(&access, &Platform::Permissions::contactsAccessChanged, waiting,
                [this, hook, waiting, permissions = QPointer<Platform::Permissions>(&access)](
                    Platform::Permissions::Access state) {
                    // A denial, or any other non-granted state, leaves the wait in place, so a
                    // later grant still starts watching.
                    if (state != Platform::Permissions::Granted)
                        return;
                    // One-off: cut at once, not only when the deferred deletion runs.
                    if (permissions)
                        QObject::disconnect(permissions, nullptr, waiting, nullptr);
                    waiting->deleteLater();
                    if (m_contactsStorage)
                        m_contactsStorage->resetCache(true);
                    hook->start();
                });
    }
    return *m_contactsStorage;
}

// Regular contacts are looked up in the platform address book. Any other kind of identity is left
// to the contacts model, which holds the non-address-book lists.
QSharedPointer<const Model::Contacts::Base>
Interactor::contactByIdentity(const Model::Contacts::Identity &identity)
{
    if (identity.first == quint8(Model::Contacts::Kinds::Regular))
        return contactsStorage().getModelContactByIdentity(identity, true);
    return contactsModel().contactByIdentity(identity);
}

// The contacts model is asked first. For example, a number that both the model and the address
// book know resolves to the model's contact, and the address book is read only on a miss, with all
// fields.
QSharedPointer<const Model::Contacts::Base> Interactor::contactByNumber(const PhoneNumberString &number)
{
    if (const Model::Contacts::ContactPtr_t listed = contactsModel().contactByNumber(number))
        return listed;
    return contactsStorage().getModelContactByNumber(number, true,
                                                     Utility::PlatformContactsStorage::kAllFields);
}

QSharedPointer<const Model::Contacts::Base>
Interactor::getContactByHistoryEvent(const QSharedPointer<const HistoryEvent> &event)
{
    // A null event or an event with no number yields a null pointer without any lookup.
    if (!event || event->number().isEmpty())
        return {};
    return contactByNumber(event->number());
}

// Built on first use. The edit callback holds a QPointer, so an account edit requested after the
// facade is gone is dropped. Each authorization state change resets the manager's loading.
AccountAvatarManager &Interactor::accountAvatarManager()
{
    if (!m_accountAvatarManager) {
        // Child as well as member: the member decides when it goes.
        m_accountAvatarManager = std::make_unique<AccountAvatarManager>(
            this, currentAccountSource(),
            [self = QPointer<Interactor>(this)](QSharedPointer<Model::Accounts::Base> account) {
                if (self)
                    self->editAccount(std::move(account));
            },
            softphoneapiV2());
        connect(&accountController(), &AccountController::authorizationStateChanged,
                m_accountAvatarManager.get(), &AccountAvatarManager::resetLoading);
    }
    return *m_accountAvatarManager;
}

// Services actions reach. Each getter is run when the action calls its slot,
// never when the slot is filled.

template<> void Interactor::access(PrivateAccessor::PrivateMember<PhoneConfigurator> &member)
{
    // Q_ASSERT only checks in debug builds. The configurator is fetched from the engine anew on
    // each call, so the engine is created if it does not exist yet.
    member.setGetter([self = QPointer<Interactor>(this)]() -> PhoneConfigurator & {
        Q_ASSERT(self);
        return *self->phone().GetConfigurator();
    });
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<KovWorkplacesLoader> &member)
{
    bindGetter(member, &Interactor::kovWorkplacesLoader);
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<AccountAvatarManager> &member)
{
    bindGetter(member, &Interactor::accountAvatarManager);
}

// An action that runs before the start-up made the contact list finds it
// made, not a dangling reference.
template<> void Interactor::access(PrivateAccessor::PrivateMember<ContactsModel_ref_union> &member)
{
    bindGetter(member, &Interactor::contactsModel);
}

// The add-account method is made the first time an action asks for it. The method then lives in
// the facade's member and is reused.
template<> void Interactor::access(PrivateAccessor::PrivateMember<AddAccount::Method> &member)
{
    member.setGetter([self = QPointer<Interactor>(this)]() -> AddAccount::Method & {
        Q_ASSERT(self);
        if (!self->m_addAccountMethod) {
            self->m_addAccountMethod = std::make_unique<AddAccount::Method>(
                [facade = self](QSharedPointer<Model::Accounts::Base> account) {
                    // The facade is held weakly here too: an account added after the facade is
                    // destroyed is ignored.
                    if (facade)
                        facade->addAccount(std::move(account), true);
                });
        }
        return *self->m_addAccountMethod;
    });
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<EditAccount::Method> &member)
{
    member.setGetter([self = QPointer<Interactor>(this)]() -> EditAccount::Method & {
        Q_ASSERT(self);
        if (!self->m_editAccountMethod) {
            self->m_editAccountMethod = std::make_unique<EditAccount::Method>(
                [facade = self](QSharedPointer<Model::Accounts::Base> account) {
                    if (facade)
                        facade->editAccount(std::move(account));
                });
        }
        return *self->m_editAccountMethod;
    });
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<AccountController> &member)
{
    bindGetter(member, &Interactor::accountController);
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<Platform::Permissions> &member)
{
    bindGetter(member, &Interactor::permissions);
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<Utility::PlatformContactsStorage> &member)
{
    bindGetter(member, &Interactor::contactsStorage);
}

} // namespace Interactor
