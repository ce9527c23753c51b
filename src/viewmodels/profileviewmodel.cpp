/*
 * Feeds the profile page from the current account: name, position, numbers, avatar, administrator
 * role, balance, bundle name, caller numbers and workplace count. The constructor registers
 * informers that re-read the account or react to avatar, phone-number-state, notification-count,
 * sign-in and bundle changes. Each answer lands in a member and emits its change signal only when
 * the value differs, mostly through setFlag and setText. The role drives the rest: becoming an
 * administrator queues the workplace model and a sign-in follow-up, and only administrators read
 * or refresh the balance. A loading counter grows with each known phone-number state and each
 * settled customer status, and sign-out resets it.
 */
#include "profileviewmodel.h"

#include "accountavatarrequest.h"
#include "accountavatarupdatedinformer.h"
#include "accountbase.h"
#include "accountdeactivator.h"
#include "accountsmodelchangedinformer.h"
#include "authtokengotinformer.h"
#include "avatartoimageproviderinstaller.h"
#include "balancerequester.h"
#include "connectors/profileconnector.h"
#include "contactsmodelupdatednotifierconnector.h"
#include "customerstatusconnector.h"
#include "definednumbersmodel.h"
#include "filteredcontactsmodelrequestor.h"
#include "getworkplacedefinednumbers.h"
#include "kovcontactsmodel.h"
#include "languagechangenotifier.h"
#include "mybundleconnector.h"
#include "notificationscountobserver.h"
#include "phonenumberstateconnector.h"
#include "profileviewneedtoshowsetter.h"
#include "requestcurrentaccount.h"
#include "requestcustomerbundle.h"
#include "setdefinednumber.h"
#include "setnotificationcontractstate.h"
#include "setnotificationlowbalance.h"
#include "viewmodelslog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QVersionNumber>

namespace ViewModel {

namespace {

// A balance below this value asks for a top-up; a balance exactly equal to it does not.
constexpr double kTopUpThreshold = 100.0;

} // namespace

Profile::Profile(QObject *parent)
    : RegistrationState(parent)
    , m_definedNumbersModel(new DefinedNumbersModel(this))
    , m_currentBundleName(QCoreApplication::translate("QObject", "Loading..."))
{
    using namespace Interactor::Action;
    WireFrameConnector::Profile connector(this);
    // The avatar provider is removed at start, so the first account read sees it absent and
    // installs it again when the account's icon is non-empty.
    AvatarToImageProviderInstaller::uninstall();

    // A change in either model re-reads the whole account.
    Q_EMIT inqueueAction(new IA_AccountsModelChangedInformer(this, [this] { requestCurrentAccount(); }));
    Q_EMIT inqueueAction(
        new IA_ContactsModelUpdatedNotifierConnector(this, [this] { requestCurrentAccount(); }));
    // A new avatar drops the installed one and marks updating; the icon is installed again on a
    // later account read, and requestAvatar is skipped until then.
    Q_EMIT inqueueAction(new IA_AccountAvatarUpdatedInformer(this, [this] {
        AvatarToImageProviderInstaller::uninstall();
        setAvatarUpdating(true);
    }));
    requestCurrentAccount();
    requestAvatar();
    Q_EMIT inqueueAction(new IA_PhonenumberStateConnector(
        this, [this](AccountController::PhoneNumberState state) { onPhoneNumberState(state); }));
    Q_EMIT inqueueAction(new IA_NotificationsCountObserver(this, [this](int count) {
        m_actualNotifications = count;
        Q_EMIT actualNotificationsChanged();
    }));
    connect(this, &Profile::isAdminChanged, this, &Profile::onAdminChanged);
    Q_EMIT inqueueAction(new IA_AuthTokenGotInformer(this, [this] { requestDefinedNumbers(); }));
    // Only the current bundle and the manager's state are used; the second bundle is ignored.
    Q_EMIT inqueueAction(
        new IA_MyBundleConnector(this,
                                 [this](const Bundle::BundlePtr &current, const Bundle::BundlePtr &,
                                        BundlesManager::State state) { onBundle(current, state); }));

    // A title that is shown comes from the bundle itself, so only the placeholders are translated
    // again.
    LanguageChangeNotifier::onChange(this, [this] {
        if (m_bundleNameKind != BundleNameKind::Title)
            setText(m_currentBundleName, bundlePlaceholder(), &Profile::currentBundleNameChanged);
    });
}

Profile::~Profile() = default;

QAbstractItemModel *Profile::definedNumbersModel() const
{
    return m_definedNumbersModel;
}

QString Profile::definedNumber() const
{
    return m_definedNumbersModel->currentNumberValue();
}

bool Profile::topUpNeeded() const
{
    // Example: 99.99 gives true and 100 gives false; an empty balance, as non-administrators have,
    // never asks for a top-up.
    return !m_balance.isEmpty() && m_balance.toDouble() < kTopUpThreshold;
}

QString Profile::version() const
{
    // Normalises the application version: "1.02.3-beta" reads as 1.2.3, and text with no leading
    // number gives an empty string.
    return QVersionNumber::fromString(QCoreApplication::applicationVersion()).toString();
}

QString Profile::product() const
{
    static const QString product = QStringLiteral("zelbusiness");
    return product;
}

// The notify pointer lets one helper serve every bool property; the signal goes out only on a real
// change.
void Profile::setFlag(bool &member, bool value, void (Profile::*notify)())
{
    if (member == value)
        return;
    member = value;
    Q_EMIT(this->*notify)();
}

// The same as setFlag, for string properties.
void Profile::setText(QString &member, const QString &value, void (Profile::*notify)())
{
    if (member == value)
        return;
    member = value;
    Q_EMIT(this->*notify)();
}

void Profile::requestCurrentAccount()
{
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &account) {
                // A null account changes nothing.
                if (!account)
                    return;
                // An empty name keeps the one already shown, while position and numbers are
                // overwritten even when empty.
                if (!account->name().isEmpty())
                    setText(m_currentName, account->name(), &Profile::currentNameChanged);
                setText(m_currentPosition, account->position(), &Profile::currentPositionChanged);
                setText(m_currentPhone, account->clientNumber(), &Profile::currentPhoneChanged);
                setText(m_shortPhone, account->extensionNumber(), &Profile::shortPhoneChanged);
                // Written out because this signal carries the new value.
                if (m_accountIsUpdating != account->isUpdating()) {
                    m_accountIsUpdating = account->isUpdating();
                    Q_EMIT accountIsUpdatingChanged(m_accountIsUpdating);
                }

                // Presence is read before any install: a non-empty icon with no provider starts a
                // one-shot installer, which deletes itself after its installed signal.
                const bool installed = AvatarToImageProviderInstaller::presented();
                setAvatarPresented(installed);
                if (!account->icon().isEmpty() && !installed) {
                    auto *installer = new AvatarToImageProviderInstaller(this);
                    connect(installer, &AvatarToImageProviderInstaller::installed, this, [this] {
                        setAvatarPresented(true);
                        setAvatarUpdating(false);
                    });
                    connect(installer, &AvatarToImageProviderInstaller::installed, installer,
                            &QObject::deleteLater);
                    installer->installWithConvertion(account->icon());
                } else if (account->icon().isEmpty()) {
                    setAvatarUpdating(false);
                }

                const bool admin = account->type() == Model::Accounts::Base::USER_TYPE_ADMIN;
                if (admin != m_isAdmin) {
                    m_isAdmin = admin;
                    Q_EMIT isAdminChanged();
                }
                // The balance is the company's and only administrators may
                // read it: a colleague's profile shows none rather than a
                // made-up zero that would also ask for a top-up.
                if (admin)
                    requestBalance();
                else
                    setBalance(Money());
            });
    Q_EMIT inqueueAction(request);
}

void Profile::requestBalance()
{
    auto *request = new Interactor::Action::IA_BalanceRequester;
    connect(request, &Interactor::Action::IA_BalanceRequester::balance, this,
            [this](float amount, const QString &currency) {
                // The role is checked again when the answer comes, so a balance that arrives after
                // the user lost administrator rights is dropped.
                if (m_isAdmin)
                    setBalance(Money(amount, Money::currencyFromString(currency)));
            });
    Q_EMIT inqueueAction(request);
}

void Profile::setBalance(const Money &money)
{
    // Equal money queues nothing, so the low-balance notification is switched off only when the
    // value changes.
    if (money == m_balance)
        return;
    m_balance = money;
    Q_EMIT balanceChanged();
    Q_EMIT inqueueAction(new Interactor::Action::IA_SetNotificationLowBalance(false));
    Q_EMIT topUpNeededChanged();
}

void Profile::requestBalanceManage(bool isProfileVisible)
{
    // For a non-administrator any pending pause stays in place and none is started.
    if (!m_isAdmin)
        return;
    // A hidden page drops the pending read; shown again, it waits anew.
    m_balancePause.reset();
    if (!isProfileVisible)
        return;
    // The fresh object is the pause's context, so the reset above is what drops a pending read;
    // BalanceRefreshDelayMs sets the wait.
    m_balancePause = std::make_unique<QObject>();
    Platform::startPause(m_balanceTimer, std::chrono::milliseconds(BalanceRefreshDelayMs), Qt::CoarseTimer,
                         m_balancePause.get(), this, [this] { requestBalance(); });
}

void Profile::requestAvatar()
{
    // Skipped while a new avatar is being installed.
    if (!m_avatarUpdating)
        Q_EMIT inqueueAction(new Interactor::Action::IA_AccountAvatarRequest);
}

void Profile::buyNumberClicked()
{
    Q_EMIT startPhoneSelection();
}

void Profile::setProfileHelpViewNeedToShow()
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_ProfileViewNeedToShowSetter(false));
}

void Profile::redactMe()
{
    Q_EMIT notImplemented(QStringLiteral("редактирование контакта"));
}

void Profile::signout(bool force)
{
    // force is ignored; the loading counter returns to 0 and the token state becomes Deleted, with
    // a signal only if it was something else.
    Q_UNUSED(force)
    m_loadingCounter = 0;
    if (m_tokenState != PushTokenState::Deleted) {
        m_tokenState = PushTokenState::Deleted;
        Q_EMIT tokenStateChanged();
    }
    Q_EMIT inqueueAction(new Interactor::Action::IA_AccountDeactivator);
}

void Profile::requestDefinedNumbers()
{
    // One list at a time: a second request before the answer would only ask
    // the same again.
    if (m_definedNumbersLoading)
        return;
    auto *request = new Interactor::Action::IA_GetWorkplaceDefinedNumbers;
    connect(request, &Interactor::Action::IA_GetWorkplaceDefinedNumbers::success, this,
            [this](const QStringList &numbers) {
                // Once the list arrives, the account's client number is selected as the current
                // one.
                m_definedNumbersModel->setDefinedNumbers(numbers);
                m_definedNumbersModel->setCurrentNumberValue(m_currentPhone);
                setDefinedNumbersLoading(false);
            });
    connect(request, &Interactor::Action::IA_GetWorkplaceDefinedNumbers::error, this,
            [this](ConnectionErrors::Type) { setDefinedNumbersLoading(false); });
    // The flag stays set: the back end will not offer the list later either.
    connect(request, &Interactor::Action::IA_GetWorkplaceDefinedNumbers::requestNotAvailable, this, [this] {
        m_definedNumbersUnavailable = true;
        Q_EMIT definedNumbersLoadingChanged();
    });
    // Raised before queuing, so every call until an answer stops at the guard above.
    setDefinedNumbersLoading(true);
    Q_EMIT inqueueAction(request);
}

void Profile::changeDefinedNumberClicked(const QString &numberValue)
{
    auto *request = new Interactor::Action::IA_SetDefinedNumber(numberValue);
    // Overlapping clicks are not blocked; the model's current number changes only on success, so
    // an error leaves the previous choice shown.
    setDefinedNumberUpdating(true);
    connect(request, &Interactor::Action::IA_SetDefinedNumber::success, this, [this, numberValue] {
        setDefinedNumberUpdating(false);
        m_definedNumbersModel->setCurrentNumberValue(numberValue);
    });
    connect(request, &Interactor::Action::IA_SetDefinedNumber::error, this,
            [this](ConnectionErrors::Type error) {
                setDefinedNumberUpdating(false);
                Q_EMIT setDefinedNumberError(error);
            });
    Q_EMIT inqueueAction(request);
}

void Profile::setDefinedNumbersLoading(bool loading)
{
    setFlag(m_definedNumbersLoading, loading, &Profile::definedNumbersLoadingChanged);
}

void Profile::setDefinedNumberUpdating(bool updating)
{
    // Written out because this signal carries the new value, unlike the ones setFlag sends.
    if (updating == m_definedNumberUpdating)
        return;
    m_definedNumberUpdating = updating;
    Q_EMIT definedNumberUpdatingChanged(updating);
}

void Profile::onBundle(const Bundle::BundlePtr &currentBundle, BundlesManager::State state)
{
    // Without a bundle only a finished answer says there is none; while the
    // manager is empty, loading or failed, the name shown stays.
    if (currentBundle) {
        // A bundle with an empty name counts as no bundle and shows the placeholder.
        m_bundleNameKind = currentBundle->name().isEmpty() ? BundleNameKind::NoBundle : BundleNameKind::Title;
    } else if (state == BundlesManager::Loaded) {
        m_bundleNameKind = BundleNameKind::NoBundle;
    }
    // Example: with kind Title, a null bundle while loading keeps the kind, and bundlePlaceholder
    // returns the name already shown, so the old title stays; a loaded null bundle shows "No
    // bundle".
    const QString name = m_bundleNameKind == BundleNameKind::Title && currentBundle ? currentBundle->title()
                                                                                    : bundlePlaceholder();
    setText(m_currentBundleName, name, &Profile::currentBundleNameChanged);
}

QString Profile::bundlePlaceholder() const
{
    switch (m_bundleNameKind) {
    case BundleNameKind::Loading:
        return QCoreApplication::translate("QObject", "Loading...");
    case BundleNameKind::NoBundle:
        return tr("No bundle");
    case BundleNameKind::Title:
        break;
    }
    // For Title the current name is returned, so setText sees no change.
    return m_currentBundleName;
}

void Profile::logoutPopupClosed()
{
    qCDebug(lcViewModels) << Q_FUNC_INFO;
    // Puts the token state back to Unknown, with a signal only if it was not Unknown already.
    if (m_tokenState == PushTokenState::Unknown)
        return;
    m_tokenState = PushTokenState::Unknown;
    Q_EMIT tokenStateChanged();
}

void Profile::trackEvent(const QVariant &data, bool immediate)
{
    // The event name is fixed, and a value that does not convert to a list arrives as an empty
    // list.
    Base::trackEvent(QStringLiteral("profile"), data.toList(), immediate);
}

void Profile::trackEventCustom(const QString &event, const QVariant &data)
{
    Base::trackEvent(event, data.toList(), false);
}

void Profile::growLoading()
{
    // The counter only grows here; signout sets it back to 0.
    ++m_loadingCounter;
    Q_EMIT loadingChanged();
}

void Profile::onPhoneNumberState(AccountController::PhoneNumberState state)
{
    if (state != m_phoneNumberState) {
        m_phoneNumberState = state;
        Q_EMIT phoneNumberStateChanged(state);
    }
    // Every known state grows the counter, repeats included, and the customer status is checked
    // after each delivery.
    if (state != AccountController::UnknownPhoneNumber)
        growLoading();
    checkCustomerStatus();
}

void Profile::checkCustomerStatus()
{
    // One subscription reports the status now and at every change; asking
    // again on each number-state delivery would stack up subscriptions that
    // each answer every later change.
    if (m_customerStatusFollowed) {
        // Replays the stored status, so its counting and notifications run again for this
        // delivery.
        onCustomerStatus(m_customerStatus);
        return;
    }
    m_customerStatusFollowed = true;
    Q_EMIT inqueueAction(new Interactor::Action::IA_CustomerStatusConnector(
        this, [this](AccountController::CustomerStatus status) { onCustomerStatus(status); }));
}

void Profile::onCustomerStatus(AccountController::CustomerStatus status)
{
    if (status != m_customerStatus) {
        m_customerStatus = status;
        Q_EMIT customerStatusChanged(status);
    }
    // Unknown and Updating only update the stored status; neither counts toward loading.
    if (status == AccountController::CS_Unknown || status == AccountController::CS_Updating)
        return;
    growLoading();
    if (m_phoneNumberState != AccountController::Bought)
        return;
    // Only with a bought number: the contract card follows whether signing is needed, and when it
    // is not, the low-balance card is switched off and topUpNeeded is read again.
    Q_EMIT inqueueAction(new Interactor::Action::IA_SetNotificationContractState(
        status == AccountController::CS_NeedSignContract));
    if (status != AccountController::CS_NeedSignContract) {
        Q_EMIT inqueueAction(new Interactor::Action::IA_SetNotificationLowBalance(false));
        Q_EMIT topUpNeededChanged();
    }
}

void Profile::onAdminChanged()
{
    if (!m_isAdmin) {
        // Losing the role frees the workplace model and asks for nothing.
        m_workplaces.reset();
        return;
    }
    using Requestor = Interactor::Action::IA_SearchFilteredContactsModelRequestor<KovContactsModel>;
    // An empty filter asks for the whole list; this object's thread is passed along with it.
    auto *request = new Requestor(QString(), thread());
    // The model is made for this page, which may go before it arrives: it is
    // taken or freed in its own thread, where the page is known to live or not.
    connect(
        request, &Requestor::filteredModel, request,
        [self = QPointer<Profile>(this)](QAbstractItemModel *model) {
            if (!model)
                return;
            QMetaObject::invokeMethod(model, [self, model] {
                if (self)
                    self->takeWorkplaces(model);
                else
                    model->deleteLater();
            });
        },
        Qt::DirectConnection);
    Q_EMIT inqueueAction(request);
    // Once signed in, an administrator's profile has the caller numbers ready
    // and the company's bundle read again.
    Q_EMIT inqueueAction(new Interactor::Action::IA_AuthTokenGotInformer(this, [this] {
        requestDefinedNumbers();
        Q_EMIT inqueueAction(new Interactor::Action::IA_RequestCustomerBundle);
    }));
}

void Profile::takeWorkplaces(QAbstractItemModel *model)
{
    // No longer an administrator's page: nobody counts them.
    if (!m_isAdmin) {
        model->deleteLater();
        return;
    }
    // m_workplaces takes the model and replaces any earlier one; every row insertion, removal or
    // reset triggers a recount.
    m_workplaces.reset(model);
    connect(model, &QAbstractItemModel::rowsInserted, this, &Profile::countWorkplaces);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &Profile::countWorkplaces);
    connect(model, &QAbstractItemModel::modelReset, this, &Profile::countWorkplaces);
    countWorkplaces();
}

void Profile::countWorkplaces()
{
    // A missing model counts as 0; the signal goes out on every recount, whether the count changed
    // or not.
    m_workplacesCount = m_workplaces ? m_workplaces->rowCount() : 0;
    Q_EMIT workplacesCountChanged();
}

void Profile::setAvatarPresented(bool presented)
{
    setFlag(m_avatarPresented, presented, &Profile::avatarPresentedChanged);
}

void Profile::setAvatarUpdating(bool updating)
{
    setFlag(m_avatarUpdating, updating, &Profile::avatarUpdatingChanged);
}

} // namespace ViewModel
