#pragma once

#include "accessor.h"
#include "activationerrors.h"
#include "callerrors.h"
#include "contactidentity.h"
#include "interactorerrors.h"
#include "interactormethods.h"
#include "permissions.h"
#include "soundplayer.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class AccountAvatarManager;
class AccountController;
class CallDescription;
class CallEventsDBSaver;
class HistoryEvent;
class HistoryManager;
class PhoneConfigurator;
class PhoneNumberString;
class PhoneSettings;
class PhoneTerminateParams;
class QAbstractItemModel;
class BundlesManager;
class EventConstructor;
class ProfileNotificationModel;
class WorkplacesAvatarsUpdater;
class WorkplacesStatusUpdater;
class RawDtmfPlayer;
class PhoneActivationObserver;
class PhoneThread;
class Settings;
class AccountsModel;
class KovWorkplacesLoader;
class ContactsModel_ref_union;
class OfficeContactsLoadingProcessInformer;
class RetryLater;
namespace Model::Accounts {
class Base;
}
namespace Model::Contacts {
class Base;
}
namespace Utility {
class PlatformContactsStorage;
}
namespace JsonRpcApi {
struct KovContact;
namespace v2 {
class JsonRpcApi;
}
} // namespace JsonRpcApi
namespace XmlRpcApi {
class PayOnlineNetworkManager;
}
namespace Platform {
class NetworkAccessibility;
class Permissions;
} // namespace Platform

namespace Interactor {

class MicrophoneAccessGate;

// The service facade of the back end: one per run, living on the interactor's
// worker thread. It creates each service the first time a getter asks for it
// and owns it until the facade itself goes. Actions reach the services through
// access(); nothing on the GUI thread calls the facade directly.
class Interactor : public QObject
{
    Q_OBJECT

public:
    // How a phone routes its audio. Recorded for the platforms that have
    // such a choice; a desktop routes nothing and nothing reads it.
    enum AudioMode : int {
        CallAudioMode = 0,
        NormalAudioMode = 1,
    };
    Q_ENUM(AudioMode)

    explicit Interactor(QObject *parent = nullptr);
    ~Interactor() override;

    bool isInitialized() const { return m_initialized; }
    void setInitialized();

    // The staged start of the services; called once, on the worker thread,
    // by the start-up's first batch; a later call does nothing.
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
    // The current account is signed out first; the row is then removed from
    // the database and the list wherever it has moved meanwhile.
    void removeAccount(int index);
    // The accounts named by the stored "lastAccountId" and
    // "previousConnectedAccountId"; the empty account (id -1) when the id is
    // negative or no listed account has it.
    QSharedPointer<Model::Accounts::Base> getLastLoginAccount();
    QSharedPointer<Model::Accounts::Base> getPreviousConnectedAccount();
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

    Platform::NetworkAccessibility &networkAccessibility();
    JsonRpcApi::v2::JsonRpcApi &softphoneapiV2();
    // The card-payment gateway's client, made on first use.
    XmlRpcApi::PayOnlineNetworkManager &payonlinexmlapi();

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

    // Engine wiring. The start-up connects the call ends first, then brings
    // the engine up with the stored settings and ties it to the account
    // controller; phoneInitialized() follows every initializePhone().
    void initializePhoneCallEvents();
    void initializePhone();
    // Applies the VoIP settings the operator pushes; a child of the facade.
    PhoneSettings &phoneSettings();
    // Records every finished or failed call in the local history.
    CallEventsDBSaver &callEventsDBSaver();
    // How the busy and not-available tones of failed outgoing calls are
    // played; tests put an observer here.
    using FailureTonePlayer = std::function<void(SoundPlayer::TYPE)>;
    void setFailureTonePlayer(FailureTonePlayer player);
    // How the dial pad's key tones are played and stopped; by default the
    // raw tone player. Tests put an observer here.
    struct KeyTonePlayer
    {
        std::function<void(QChar)> play;
        std::function<void()> stop;
    };
    void setKeyTonePlayer(KeyTonePlayer player);

    // Calls, DTMF and audio. Placing and answering wait for the microphone
    // permission; refusals come back as errorOccured, everything else as the
    // engine's call signals.
    void callToNumber(QString number, QStringList tags);
    void acceptIncomingCall(const QString &callId, bool flag);
    void terminateCall(const QString &callId, bool flag);
    void holdResumeCall(const QString &callId, bool hold);
    void transferCalls(const QString &callId, const QString &targetCallId);
    void transferCallToNumber(const QString &callId, const QString &number);
    // Into the current call, then played here.
    void sendDtmf(const QString &digits);
    // The dial pad's tone outside calls; digit holds at least one character.
    void playDtmf(const QString &digit);
    void stopPlayLastDtmf();
    QStringList getAudioCaptureDevices();
    QString getCurrentAudioCaptureDevice();
    void setAudioCaptureDevice(QString name);
    QStringList getAudioPlayDevices();
    QString getCurrentAudioPlayDevice();
    void setAudioPlayDevice(QString name);
    // The SIP library's log files: applied to the engine, then stored for
    // the next start. The mask is the library's level mask, 0 for off.
    void setVoipLogging(QString folder, int mask, int filesCount);
    int getVoipLoggingMask();
    // Mobile audio routing and screens: nothing to do on a desktop. The
    // audio mode is only recorded: call mode while on, normal otherwise.
    void enableSpeaker(bool enable);
    bool speakerEnabled() const;
    bool headsetPlugged() const;
    void vibrate();
    void enableCallMode(bool enable);
    void setAudioMode(AudioMode mode);
    AudioMode audioMode() const { return m_audioMode; }
    bool updateAudioMode();
    int statusBarHeight() const;
    void setAndroidLightStatusBar();
    void clearAndroidLightStatusBar();
    void undoAndroidStatusBarChange();
    void showPicker(const QStringList &items);
    void showApplePay(const QMap<QString, QString> &request);
    bool shareData(QStringList &items, QString &text);

    // --- Sign-in, the address book, contact lookups and the own avatar ---

    // Both sign the account in through the account controller.
    void signIn(const QString &login, const QString &password);
    void activatePhoneAccount(const QString &login, const QString &password);
    // Signing out is deactivating the phone account.
    void signOut();
    // Only while signed in: the engine drops its SIP account first, then the
    // controller signs out, so no registration outlives the sign-in.
    void deactivatePhoneAccount();
    // No effect on this platform.
    void customerRegistered(const QString &login, const QString &password, const QString &number);
    void addHistoryEvent(QSharedPointer<HistoryEvent> event);
    // Every call of the current account seen; makes the history if missing.
    void setSeenHistoryCalls();
    // The flat call history; null while there is no history yet.
    QAbstractItemModel *historyModel() const;
    // The grouped calls of the history; null while there is no history yet.
    QAbstractItemModel *aggregateCallsHistory() const;

    // The address book, cached. Made on first use with the hook that drops
    // the cache when the address book changes; the hook starts once contacts
    // access is granted.
    Utility::PlatformContactsStorage &contactsStorage();

    // A personal (Regular) identity is the address book's; any other the
    // company list's. Null when nothing is found.
    QSharedPointer<const Model::Contacts::Base> contactByIdentity(const Model::Contacts::Identity &identity);
    // The company list first; the address book only when the list has none.
    QSharedPointer<const Model::Contacts::Base> contactByNumber(const PhoneNumberString &number);
    // Null for a null event or one without a number.
    QSharedPointer<const Model::Contacts::Base>
    getContactByHistoryEvent(const QSharedPointer<const HistoryEvent> &event);

    // The signed-in user's own avatar, kept in step with the web API; its
    // requests in flight are dropped at every change of authorisation.
    AccountAvatarManager &accountAvatarManager();

    // --- Staged start-up and the services it makes. The profile notification
    // cards live in the GUI thread with their views, like the other lists.
    void activateLastLoginAccount();
    void reloadAccounts();
    ProfileNotificationModel &profileNotificationsModel();
    ProfileNotificationModel *getProfileNotificationsModel();
    WorkplacesAvatarsUpdater &workplacesAvatarsUpdater();
    WorkplacesStatusUpdater &workplacesStatusUpdater();
    EventConstructor &eventConstructor();
    BundlesManager &bundlesManager();
    void updateWorkplaceContactAvatar(const Model::Contacts::Identity &identity, bool flag);

protected:
    // The product's account controller; a test facade plays its own.
    virtual AccountController *createAccountController();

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
    // Chooses, stores and announces the interface language.
    void setLanguage();

private:
    Q_DISABLE_COPY_MOVE(Interactor)

    template<typename T> static void releaseInItsThread(std::unique_ptr<T> object);
    // A copy of the current account made for this thread (the list lives in
    // the GUI thread); null without a list or a current account.
    QSharedPointer<Model::Accounts::Base> currentAccountCopy() const;
    // The same, as the function the services hold to follow the account.
    std::function<QSharedPointer<const Model::Accounts::Base>()> currentAccountSource() const;
    // Fills an action's service slot with one of the creating getters. The
    // slot holds the facade weakly: actions never keep it alive.
    template<typename T>
    void bindGetter(PrivateAccessor::PrivateMember<T> &member, T &(Interactor::*getter)())
    {
        member.setGetter([self = QPointer<Interactor>(this), getter]() -> T & {
            Q_ASSERT(self);
            return (self.data()->*getter)();
        });
    }

    QSharedPointer<Model::Accounts::Base> storedAccount(int id);
    ContactsModel_ref_union *createContactsModel();
    // The loader lives with the contact list in the GUI thread; its state
    // changes there, whichever thread asks.
    template<typename F> void inLoaderThread(F change);

    // Keeps the company list in step with the controller: emptied on sign-out,
    // the cached copy shown and fetched again on sign-in (once the account's
    // workplace id is known) and when the billing changes to anything but
    // "zel"; the call history is reloaded at sign-in.
    void followAuthorization(AccountController &controller);

    // The request id names the loader's request the answer belongs to.
    void requestWorkplaceList(quint64 request);
    void onWorkplaceListReceived(quint64 request,
                                 const QList<QSharedPointer<JsonRpcApi::KovContact>> &workplaces);
    void onWorkplaceListFailed(quint64 request, int code, const QString &message);
    // Asks for the list once the web API's next token is active.
    void fetchWorkplacesWithNextToken();

    // Engine wiring (interactor_phone.cpp).
    PhoneConfigurator &configurator();
    // Whether the engine's sound system has a device to record from.
    Platform::CaptureDevicePresence captureDevicePresence();
    // The error of a call refused the microphone.
    InteractorErrors microphoneRefusal();
    void openVoipLog();
    void applyNetworkAndMediaSettings();
    void initializeCodecsPriority();
    void setAudioCaptupePlayDevices();
    void switchRingTone(bool on);
    void activateAccount(const QString &identity, const QString &password);
    void deactivateAccountOnError(int error);
    void refetchRefusedSipCredentials(const QString &user, const QString &domain,
                                      ActivationErrors::TYPE error);
    void disableIceOnBillingChange(const QString &billing);
    bool keepsLocalHistory() const;
    void saveTerminatedCall(const CallDescription &call, const QString &dtmf,
                            const PhoneTerminateParams &params);
    void saveFailedCall(const CallDescription &call, CallErrors::TYPE error, const QString &message);
    void countCallQuality(const CallDescription &call, const QString &dtmf,
                          const PhoneTerminateParams &params);
    void answerCallFailure(const CallDescription &call, CallErrors::TYPE error, const QString &message);

    // Calls (interactor_calls.cpp).
    MicrophoneAccessGate &microphoneAccessGate();
    void placeCall(const QString &number, Platform::Permissions::Access access);
    void answerCall(const QString &callId, Platform::Permissions::Access access);

    // The start-up stage of the engine.
    void startPhone();
    void applyStoredZone();
    void makePermanentConnections();

    // Declaration order is construction order; the destructor releases them in
    // reverse, spelled out.
    bool m_initialized = false;
    bool m_initializeStarted = false;
    std::unique_ptr<AccountsModel> m_accountsModel;
    std::unique_ptr<ProfileNotificationModel> m_profileNotificationsModel;
    std::unique_ptr<PhoneThread> m_phone;
    std::unique_ptr<PhoneActivationObserver> m_phoneActivationObserver;
    std::unique_ptr<Platform::NetworkAccessibility> m_networkAccessibility;
    std::unique_ptr<JsonRpcApi::v2::JsonRpcApi> m_jsonRpcApi;
    std::unique_ptr<XmlRpcApi::PayOnlineNetworkManager> m_payOnlineApi;
    std::unique_ptr<ContactsModel_ref_union> m_contactsModel;
    std::unique_ptr<HistoryManager> m_historyManager;
    std::unique_ptr<WorkplacesAvatarsUpdater> m_workplacesAvatarsUpdater;
    std::unique_ptr<WorkplacesStatusUpdater> m_workplacesStatusUpdater;
    std::unique_ptr<EventConstructor> m_eventConstructor;
    std::unique_ptr<RawDtmfPlayer> m_rawDtmfPlayer;
    std::unique_ptr<AccountController> m_accountController;
    // Owned by the contact list's main model.
    QPointer<KovWorkplacesLoader> m_kovWorkplacesLoader;
    std::unique_ptr<BundlesManager> m_bundlesManager;
    QPointer<OfficeContactsLoadingProcessInformer> m_officeContactsInformer;
    // A failed fetch of the workplaces is made again later.
    std::unique_ptr<RetryLater> m_workplacesRetry;
    // Lives while a failed list waits for the next token.
    std::unique_ptr<QObject> m_workplacesTokenWait;
    std::unique_ptr<Platform::Permissions> m_permissions;
    std::unique_ptr<AdvertisingId::Method> m_advertisingIdMethod;
    // Sign-in, the address book and the own avatar.
    std::unique_ptr<AddAccount::Method> m_addAccountMethod;
    std::unique_ptr<EditAccount::Method> m_editAccountMethod;
    std::unique_ptr<AccountAvatarManager> m_accountAvatarManager;
    std::unique_ptr<Utility::PlatformContactsStorage> m_contactsStorage;
    // Engine wiring and calls.
    std::unique_ptr<PhoneSettings> m_phoneSettings;
    std::unique_ptr<CallEventsDBSaver> m_callEventsDBSaver;
    std::unique_ptr<MicrophoneAccessGate> m_microphoneAccessGate;
    FailureTonePlayer m_failureTonePlayer;
    KeyTonePlayer m_keyTonePlayer;
    AudioMode m_audioMode = NormalAudioMode;
};

template<> void Interactor::access(PrivateAccessor::PrivateMember<Settings> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<AccountsModel> &member);
template<>
void Interactor::access(PrivateAccessor::PrivateMember<OfficeContactsLoadingProcessInformer> &member);

template<> void Interactor::access(PrivateAccessor::PrivateMember<PhoneThread> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<PhoneActivationObserver> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<Platform::NetworkAccessibility> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<JsonRpcApi::v2::JsonRpcApi> &member);
template<>
void Interactor::access(PrivateAccessor::PrivateMember<XmlRpcApi::PayOnlineNetworkManager> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<AdvertisingId::Method> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<PhoneSettings> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<CallEventsDBSaver> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<BundlesManager> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<EventConstructor> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<ProfileNotificationModel> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<WorkplacesStatusUpdater> &member);

// Sign-in, the address book, contact lookups and the own avatar.
template<> void Interactor::access(PrivateAccessor::PrivateMember<PhoneConfigurator> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<KovWorkplacesLoader> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<AccountAvatarManager> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<ContactsModel_ref_union> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<AddAccount::Method> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<EditAccount::Method> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<AccountController> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<Platform::Permissions> &member);
template<> void Interactor::access(PrivateAccessor::PrivateMember<Utility::PlatformContactsStorage> &member);

} // namespace Interactor
