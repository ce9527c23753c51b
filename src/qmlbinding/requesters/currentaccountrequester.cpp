/*
 * Keeps a QML copy of the signed-in account's data. The constructor subscribes to account-list
 * changes, contacts-model updates and avatar-update notices, and each of these asks for the
 * current account again, whose answer goes to update(). update() stores each field through
 * change(), so only values that differ are announced, then sets known and settles the avatar
 * state. That means at most one installer at a time converts and installs the icon. Avatar change
 * and removal raise avatarUpdating first; an error lowers it, while success uninstalls the shown
 * picture.
 */
#include "currentaccountrequester.h"

#include "accountavatarremove.h"
#include "accountavatarupdate.h"
#include "accountavatarupdatedinformer.h"
#include "accountsmodelchangedinformer.h"
#include "avatartoimageproviderinstaller.h"
#include "contactsmodelupdatednotifierconnector.h"
#include "interactorowner.h"
#include "requestcurrentaccount.h"
#include "requestcurrentaccountinfoupdate.h"

using namespace Interactor::Action;

const QString CurrentAccountRequester::VirtualPbxPortalHost = QStringLiteral("vpbx.zel.invalid");
const QString CurrentAccountRequester::BusinessSiteHost = QStringLiteral("business.zel.invalid");

namespace {

void inqueue(InteractorBase *action)
{
    Interactor::Owner::instance()->inqueueAction(action);
}

// Stores value and announces it, when it differs.
template<typename T, typename Signal>
void change(CurrentAccountRequester *requester, T &member, const T &value, Signal signal)
{
    // An equal value returns early, so a repeated answer with unchanged data emits nothing and QML
    // bindings are not evaluated again.
    if (member == value)
        return;
    member = value;
    // Emits the signal through its member pointer with the new value, so each signal passed here
    // must take a T.
    emit(requester->*signal)(value);
}

} // namespace

CurrentAccountRequester::CurrentAccountRequester(QObject *parent)
    : QObject(parent)
{
    // Any change of the accounts list or the contacts model fetches the account again.
    inqueue(new IA_AccountsModelChangedInformer(this, [this] { requestCurrentAccount(); }));
    inqueue(new IA_ContactsModelUpdatedNotifierConnector(this, [this] { requestCurrentAccount(); }));
    inqueue(new IA_AccountAvatarUpdatedInformer(this, [this] {
        // A new picture is on its way: the one shown is stale.
        AvatarToImageProviderInstaller::uninstall();
        setAvatarUpdating(true);
    }));
    // The first fetch runs at construction; until its answer arrives, texts are empty and flags
    // false.
    requestCurrentAccount();
}

QString CurrentAccountRequester::portalUrl() const
{
    // Any billing other than exactly "itl", including the empty billing before the first answer,
    // gives BusinessSiteHost; the property notifies on billingChanged, so it follows billing.
    return m_billing == QLatin1String("itl") ? VirtualPbxPortalHost : BusinessSiteHost;
}

void CurrentAccountRequester::requestCurrentAccount()
{
    auto *request = new IA_RequestCurrentAccount(false);
    // The answer is connected with this object as receiver, so Qt drops the connection once this
    // object is gone.
    connect(request, &IA_RequestCurrentAccount::currentAccount, this, &CurrentAccountRequester::update);
    inqueue(request);
}

void CurrentAccountRequester::update(const Model::Accounts::AccountConstPtr_t &account)
{
    // A null account changes nothing; earlier values, known included, stay as they were.
    if (!account)
        return;
    change(this, m_name, account->name(), &CurrentAccountRequester::nameChanged);
    change(this, m_billing, account->billing(), &CurrentAccountRequester::billingChanged);
    change(this, m_position, account->position(), &CurrentAccountRequester::positionChanged);
    change(this, m_currentPhone, account->clientNumber(), &CurrentAccountRequester::currentPhoneChanged);
    change(this, m_extension, account->extensionNumber(), &CurrentAccountRequester::extensionChanged);
    change(this, m_email, account->login(), &CurrentAccountRequester::emailChanged);
    change(this, m_workplaceId, account->workplaceId(), &CurrentAccountRequester::workplaceIdChanged);
    change(this, m_isAdmin, account->type() == Model::Accounts::Base::USER_TYPE_ADMIN,
           &CurrentAccountRequester::isAdminChanged);
    // Set after the fields, so a binding that reacts to known already sees them filled in.
    change(this, m_known, true, &CurrentAccountRequester::knownChanged);

    // Reflects the provider at each answer; for example, after an avatar-update notice has
    // uninstalled the picture, this reads false.
    const bool installed = AvatarToImageProviderInstaller::presented();
    setAvatarPresented(installed);
    // With no icon there is nothing to install, so an update in progress, such as a removal, is
    // over.
    if (account->icon().isEmpty()) {
        setAvatarUpdating(false);
        return;
    }
    // The icon is already installed, or an installer is still working on it: no second installer
    // is made.
    if (installed || m_installer)
        return;
    m_installer = new AvatarToImageProviderInstaller(this);
    connect(m_installer, &AvatarToImageProviderInstaller::installed, this, [this] {
        setAvatarPresented(true);
        setAvatarUpdating(false);
    });
    // The installer deletes itself once installed; m_installer is a QPointer, so it becomes null
    // then and a later answer may start a new install.
    connect(m_installer, &AvatarToImageProviderInstaller::installed, m_installer, &QObject::deleteLater);
    m_installer->installWithConvertion(account->icon());
}

void CurrentAccountRequester::updateAvatar(const QString &filePath, QRect rect, double rotation,
                                           bool mirrorHorizontally)
{
    setAvatarUpdating(true);
    auto *action = new IA_AccountAvatarUpdate(filePath, rect, rotation, mirrorHorizontally);
    // Only an error lowers the flag here; on success it stays raised until a later update()
    // installs the new picture.
    connect(action, &IA_AccountAvatarUpdate::errorOccurred, this, [this] { setAvatarUpdating(false); });
    connect(action, &IA_AccountAvatarUpdate::completed, this, [this] {
        // Dropping the old picture makes the next update() see nothing installed, so it installs
        // the icon again.
        AvatarToImageProviderInstaller::uninstall();
        emit avatarUpdatingCompleted();
    });
    inqueue(action);
}

void CurrentAccountRequester::removeAvatar()
{
    setAvatarUpdating(true);
    auto *action = new IA_AccountAvatarRemove;
    connect(action, &IA_AccountAvatarRemove::error, this, [this] { setAvatarUpdating(false); });
    connect(action, &IA_AccountAvatarRemove::completed, this, [this] {
        AvatarToImageProviderInstaller::uninstall();
        emit avatarUpdatingCompleted();
    });
    inqueue(action);
}

void CurrentAccountRequester::requestUpdate()
{
    // No answer is connected here: the new values reach this object through the accounts-list
    // subscription made in the constructor.
    inqueue(new IA_RequestCurrentAccountInfoUpdate);
}

void CurrentAccountRequester::setAvatarPresented(bool presented)
{
    change(this, m_avatarPresented, presented, &CurrentAccountRequester::avatarPresentedChanged);
}

void CurrentAccountRequester::setAvatarUpdating(bool updating)
{
    change(this, m_avatarUpdating, updating, &CurrentAccountRequester::avatarUpdatingChanged);
}
