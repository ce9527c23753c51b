// The SIP account of TLPhonePrivate: one account at a time, registered as the
// core's default account with one authentication record for its user name.
#include "tlphoneprivate.h"

#include "coreiterationwait.h"
#include "enginelog.h"
#include "sipaddressutils.h"

#include <QCryptographicHash>

namespace {

// An identity as the account registers it: the library's text of the address,
// without any "+" (the service knows its numbers without one).
QString normalisedIdentity(const QString &identity)
{
    // The "+" is dropped before parsing, so "sip:+1001@pbx" and "sip:1001@pbx" give the same text;
    // text the library cannot read as an address gives an empty result.
    LinphoneAddress *address = linphone_factory_create_address(
        linphone_factory_get(), phoneRemoveCheckPlus(identity).toLatin1().constData());
    if (!address)
        return {};
    char *text = linphone_address_as_string_uri_only(address);
    const QString result = QString::fromUtf8(text);
    bctbx_free(text);
    linphone_address_unref(address);
    return result;
}

// For an address the account already holds, the "+" is stripped from the printed text afterwards,
// so both overloads reach one form for the comparison in CheckValidActivatedAccount.
QString normalisedIdentity(const LinphoneAddress *address)
{
    char *text = linphone_address_as_string_uri_only(address);
    const QString result = phoneRemoveCheckPlus(QString::fromUtf8(text));
    bctbx_free(text);
    return result;
}

// Applies a change to an account's settings the way the library wants it: on a copy.
template<typename Change> void changeParams(LinphoneAccount *account, Change change)
{
    // The copy is changed and set back on the account, and the local reference to the copy is
    // released at once.
    LinphoneAccountParams *params = linphone_account_params_clone(linphone_account_get_params(account));
    change(params);
    linphone_account_set_params(account, params);
    linphone_account_params_unref(params);
}

// Reads the account's current setting, not m_registerEnabled, which is consulted only while there
// is no default account.
bool registerEnabled(LinphoneAccount *account)
{
    return linphone_account_params_get_register_enabled(linphone_account_get_params(account));
}

} // namespace

// A default account that is no longer in the core's account list counts as none, so
// IsAccountDeactivated and RetryFailedRegistration treat it as gone.
LinphoneAccount *TLPhonePrivate::registeredAccount() const
{
    if (!m_core)
        return nullptr;
    LinphoneAccount *account = linphone_core_get_default_account(m_core);
    if (!account)
        return nullptr;
    for (const bctbx_list_t *item = linphone_core_get_account_list(m_core); item; item = item->next) {
        if (item->data == account)
            return account;
    }
    return nullptr;
}

void TLPhonePrivate::ActivateAccount(QString identity, QString password)
{
    if (!guard(Q_FUNC_INFO))
        return;
    if (identity.isEmpty() || password.isEmpty()) {
        emptyAccoutDataError(identity);
        return;
    }
    // Only one account at a time: while a default account exists, a second activation is refused
    // with a debug message, and DeactivateAccount has to run first.
    if (linphone_core_get_default_account(m_core)) {
        qCDebug(lcEngine).noquote()
            << "Warning: another account activation has started, needs deactivation first!";
        return;
    }
    // The identity is registered without its "+", which CheckValidActivatedAccount relies on when
    // it compares identities later.
    identity = phoneRemoveCheckPlus(identity);
    LinphoneAccountParams *params = linphone_core_create_account_params(m_core);
    // When the identity has no user name or domain, the params are released and no account is
    // added; AccountActivationStarted is not called.
    if (!fillAccountParams(params, identity, password)) {
        linphone_account_params_unref(params);
        qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "not a SIP identity:" << identity;
        return;
    }
    AccountActivationStarted();
    LinphoneAccount *account = linphone_core_create_account(m_core, params);
    linphone_account_params_unref(params);
    // The account is added, then made default, then the reference from its creation is dropped;
    // m_accountAdded lets PhoneLoop start iterating the core.
    linphone_core_add_account(m_core, account);
    linphone_core_set_default_account(m_core, account);
    linphone_account_unref(account);
    m_accountAdded = true;
    SipRequestQueued();
}

bool TLPhonePrivate::fillAccountParams(LinphoneAccountParams *params, const QString &identity,
                                       const QString &password)
{
    LinphoneFactory *factory = linphone_factory_get();
    // Example: "sip:1001@pbx:5070" gives user "1001", domain "pbx" and server "sip:pbx:5070"; port
    // 0 means the identity named none, so the server carries no port.
    LinphoneAddress *address = linphone_factory_create_address(factory, identity.toLatin1().constData());
    if (!address)
        return false;
    const char *user = linphone_address_get_username(address);
    const char *domain = linphone_address_get_domain(address);
    if (!user || !*user || !domain || !*domain) {
        linphone_address_unref(address);
        return false;
    }
    // Any older record for the same user name is removed first, so only one record exists per user
    // and the new password replaces the old one.
    if (const LinphoneAuthInfo *old = linphone_core_find_auth_info(m_core, nullptr, user, nullptr))
        linphone_core_remove_auth_info(m_core, old);
    // Only the user name and the plain password are given, with realm and HA1 left null.
    LinphoneAuthInfo *info = linphone_factory_create_auth_info(
        factory, user, nullptr, password.toLatin1().constData(), nullptr, nullptr, nullptr);
    linphone_core_add_auth_info(m_core, info);
    linphone_auth_info_unref(info);

    linphone_account_params_set_identity_address(params, address);
    QString server = QStringLiteral("sip:%1").arg(QString::fromLatin1(domain));
    const int port = linphone_address_get_port(address);
    if (port != 0)
        server += QStringLiteral(":%1").arg(port);
    linphone_account_params_set_server_addr(params, server.toLatin1().constData());
    // SIP is taken from the operator's hosts of this account only, and from
    // nobody before the account exists.
    QStringList hosts {QString::fromLatin1(domain)};
    // The routes are read from the freshly created params, so only routes those params already
    // carry are added to the admitted hosts.
    for (const bctbx_list_t *item = linphone_account_params_get_routes_addresses(params); item;
         item = item->next) {
        if (const char *proxy = linphone_address_get_domain(static_cast<const LinphoneAddress *>(item->data)))
            hosts.append(QString::fromLatin1(proxy));
    }
    // The hosts are handed to the ingress guard before the account is created, so SIP traffic from
    // them is admitted from the first REGISTER on.
    m_ingress.admitHosts(hosts);
    // Expiry and registering follow the values stored by SetRegistrationPeriod and EnableRegister,
    // which may have been set while no account existed.
    linphone_account_params_set_expires(params, m_registrationExpires);
    linphone_account_params_set_publish_enabled(params, false);
    linphone_account_params_set_register_enabled(params, m_registerEnabled);
    linphone_address_unref(address);
    return true;
}

void TLPhonePrivate::DeactivateAccount()
{
    if (!guard(Q_FUNC_INFO))
        return;
    // Presence is switched off and message rooms are cleared even when there is no account,
    // because this runs before the check.
    m_statusManager.SetStatus(false);
    m_messageDeliveryManager.ClearRooms();
    LinphoneAccount *account = linphone_core_get_default_account(m_core);
    if (!account)
        return;
    // Held across the wait: whatever happens to the core's list meanwhile, this stays valid.
    linphone_account_ref(account);
    AccountDeactivationStarted();
    // Clearing the default first makes GetRegistrationState report no account and ActivateAccount
    // accept a new one while the old account is still being waited on.
    linphone_core_set_default_account(m_core, nullptr);
    // One iteration sends whatever is pending; then the core is iterated until the registration
    // leaves Progress or m_registrationWaitLimit (6000 ms by default) runs out.
    iterateCore();
    iterateCoreUntil(
        [this] { iterateCore(); },
        [account] { return linphone_account_get_state(account) != LinphoneRegistrationProgress; },
        m_registrationWaitLimit);
    // Only an account whose registration succeeded is unregistered by switching registering off;
    // after that it is removed from the core's list and the reference held for the wait is
    // dropped.
    if (linphone_account_get_state(account) == LinphoneRegistrationOk)
        changeParams(account, [](LinphoneAccountParams *params) {
            linphone_account_params_set_register_enabled(params, false);
        });
    RemoveProxy(account);
    linphone_account_unref(account);
    SipRequestQueued();
}

bool TLPhonePrivate::IsAccountDeactivated() const
{
    // True when there is no default account, or when the default account is no longer in the
    // core's list.
    return registeredAccount() == nullptr;
}

bool TLPhonePrivate::CheckValidActivatedAccount(QString identity, QString password) const
{
    if (!guard(Q_FUNC_INFO))
        return false;
    LinphoneAccount *account = linphone_core_get_default_account(m_core);
    if (!account)
        return false;
    const LinphoneAddress *address =
        linphone_account_params_get_identity_address(linphone_account_get_params(account));
    if (!address)
        return false;
    // Both sides as registered: a "+" in the caller's identity never reached the account.
    if (normalisedIdentity(identity) != normalisedIdentity(address))
        return false;
    // The user name of the stored identity looks up the one authentication record that
    // fillAccountParams kept for it.
    const char *user = linphone_address_get_username(address);
    const LinphoneAuthInfo *info = linphone_core_find_auth_info(m_core, nullptr, user, nullptr);
    if (!info)
        return false;
    const QString stored = QString::fromUtf8(linphone_auth_info_get_password(info));
    // A stored plain password, as fillAccountParams stores it, is compared as it is.
    if (!stored.isEmpty())
        return stored == password;

    // Otherwise the stored HA1 is rebuilt: the lowercase hex MD5 of "user:realm:password", with
    // the identity's domain standing in for an empty realm; for example, user "1001", no realm and
    // domain "pbx" hash "1001:pbx:secret".
    QString realm = QString::fromUtf8(linphone_auth_info_get_realm(info));
    if (realm.isEmpty())
        realm = QString::fromUtf8(linphone_address_get_domain(address));
    const QByteArray digest = QCryptographicHash::hash(
        QStringLiteral("%1:%2:%3").arg(QString::fromUtf8(user), realm, password).toLatin1(),
        QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex()) == QString::fromUtf8(linphone_auth_info_get_ha1(info));
}

void TLPhonePrivate::AccountRegistrationRefresh()
{
    if (!guard(Q_FUNC_INFO))
        return;
    // One iteration right away sends the refreshed REGISTER now rather than at the next PhoneLoop.
    linphone_core_refresh_registers(m_core);
    iterateCore();
}

void TLPhonePrivate::EnableRegister(bool enable, bool wait)
{
    if (!guard(Q_FUNC_INFO))
        return;
    LinphoneAccount *account = linphone_core_get_default_account(m_core);
    // Without an account the choice is only remembered, and fillAccountParams applies it at the
    // next activation.
    if (!account) {
        m_registerEnabled = enable;
        return;
    }
    // An unchanged setting queues no SIP and does not wait.
    if (registerEnabled(account) == enable)
        return;
    changeParams(account, [enable](LinphoneAccountParams *params) {
        linphone_account_params_set_register_enabled(params, enable);
    });
    m_registerEnabled = enable;
    SipRequestQueued();
    if (!wait)
        return;

    // The unary "+" turns both capture-less lambdas into plain function pointers, so the two
    // branches of ?: share one type.
    bool (*reached)(LinphoneRegistrationState) =
        enable ? +[](LinphoneRegistrationState state) { return state == LinphoneRegistrationOk; }
               // A failed registration holds no binding either: nothing more will come.
               : +[](LinphoneRegistrationState state) {
                     return state == LinphoneRegistrationNone || state == LinphoneRegistrationCleared
                         || state == LinphoneRegistrationFailed;
                 };
    linphone_account_ref(account);
    // When the limit runs out, this only logs and returns; the registration may still be in
    // progress.
    if (!iterateCoreUntil([this] { iterateCore(); },
                          [account, reached] { return reached(linphone_account_get_state(account)); },
                          m_registrationWaitLimit))
        qCInfo(lcEngine).noquote() << Q_FUNC_INFO << "no answer from the registrar in time";
    linphone_account_unref(account);
}

void TLPhonePrivate::RetryFailedRegistration()
{
    if (!guard(Q_FUNC_INFO))
        return;
    LinphoneAccount *account = registeredAccount();
    // Nothing happens unless an account is present, registering is on, and its last state is
    // Failed.
    if (!account || !registerEnabled(account) || linphone_account_get_state(account) != LinphoneRegistrationFailed)
        return;
    qCInfo(lcEngine).noquote() << Q_FUNC_INFO << "registering again after a failure";
    // The library looks the registrar up again for the new REGISTER.
    m_ingress.refreshHosts();
    linphone_account_refresh_register(account);
    SipRequestQueued();
}

void TLPhonePrivate::RefreshOperatorAddresses()
{
    m_ingress.refreshHosts();
}

void TLPhonePrivate::SetOperatorLookups(SipRegistrarResolver::Lookups lookups)
{
    m_ingress.setLookups(std::move(lookups));
}

bool TLPhonePrivate::RegisterEnabled() const
{
    if (!guard(Q_FUNC_INFO))
        return false;
    // With an account, its own setting is returned; otherwise the value that EnableRegister
    // stored.
    if (LinphoneAccount *account = linphone_core_get_default_account(m_core))
        return registerEnabled(account);
    return m_registerEnabled;
}

void TLPhonePrivate::SetRegistrationPeriod(int seconds)
{
    // Without a core the period is only stored, and fillAccountParams uses it at the next
    // activation.
    if (seconds == m_registrationExpires)
        return;
    m_registrationExpires = seconds;
    if (!m_core)
        return;
    if (LinphoneAccount *account = linphone_core_get_default_account(m_core))
        changeParams(account, [seconds](LinphoneAccountParams *params) {
            linphone_account_params_set_expires(params, seconds);
        });
}

TLPhonePrivate::RegistrationState TLPhonePrivate::GetRegistrationState() const
{
    if (!guard(Q_FUNC_INFO))
        return RegistrationNoAccount;
    LinphoneAccount *account = linphone_core_get_default_account(m_core);
    if (!account)
        return RegistrationNoAccount;
    // Registering switched off is reported before the library state is looked at; Cleared and any
    // unlisted state also map to RegistrationSwitchedOff.
    if (!registerEnabled(account))
        return RegistrationSwitchedOff;
    switch (linphone_account_get_state(account)) {
    case LinphoneRegistrationNone:
        return RegistrationNotRegistered;
    case LinphoneRegistrationProgress:
        return RegistrationInProgress;
    case LinphoneRegistrationOk:
        return RegistrationRegistered;
    case LinphoneRegistrationFailed:
        return RegistrationFailed;
    default:
        return RegistrationSwitchedOff;
    }
}

void TLPhonePrivate::SetRegisterCustomHeader(const QString &name, const QString &value)
{
    qCDebug(lcEngine).noquote() << Q_FUNC_INFO << QStringLiteral("header = ") + name
                                << QStringLiteral(" value = ") + value;
}

void TLPhonePrivate::RemoveRegisterCustomHeader(const QString &name)
{
    qCDebug(lcEngine).noquote() << Q_FUNC_INFO << QStringLiteral("header = ") + name;
}

void TLPhonePrivate::RemoveDefaultProxy()
{
    // registeredAccount gives null when the default account is no longer listed, and RemoveProxy
    // then does nothing.
    if (guard(Q_FUNC_INFO))
        RemoveProxy(registeredAccount());
}

void TLPhonePrivate::RemoveProxy(LinphoneAccount *account)
{
    if (!m_core || !account)
        return;
    // Only an account still in the core's list is removed, so a null account or one removed
    // earlier is skipped.
    for (const bctbx_list_t *item = linphone_core_get_account_list(m_core); item; item = item->next) {
        if (item->data == account) {
            linphone_core_remove_account(m_core, account);
            return;
        }
    }
}

// The identity is not used; only a warning is logged.
void TLPhonePrivate::emptyAccoutDataError(QString)
{
    qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "Account or password is empty";
}
