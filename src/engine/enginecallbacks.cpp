/*
 * Routes SIP core events to one IPhoneCallBacks object set through attachPhoneCallBacksIface.
 * createCoreCallbacks fills a core callback table with the static handlers here. Each handler
 * converts library types where needed, signals coreActivity for traffic and forwards to the
 * attached object, doing nothing when none is attached. Registration events are filtered by the
 * default account, and the handlers for subscriptions and display messages act on the core
 * themselves. Several handlers are empty.
 */
#include "enginecallbacks.h"

#include "enginelog.h"
#include "iphonecallbacks.h"
#include "sipaddressutils.h"

#include <QRegularExpression>

namespace EngineCallBacks {

// Shared by every handler; null until attachPhoneCallBacksIface is called, and each handler that
// forwards checks it first.
IPhoneCallBacks *Wrapper::_PhoneCallBacks = nullptr;

namespace {

// The identity as a bare SIP URI; the library allocates the text, so it is copied into a QString
// and freed. An account without an identity gives an empty string.
QString identityOf(LinphoneAccount *account)
{
    const LinphoneAddress *identity =
        linphone_account_params_get_identity_address(linphone_account_get_params(account));
    if (!identity)
        return {};
    char *text = linphone_address_as_string_uri_only(identity);
    const QString result = QString::fromUtf8(text);
    bctbx_free(text);
    return result;
}

QString serverOf(LinphoneAccount *account)
{
    // A null server address gives an empty QString.
    return QString::fromUtf8(linphone_account_params_get_server_addr(linphone_account_get_params(account)));
}

} // namespace

void Wrapper::attachPhoneCallBacksIface(IPhoneCallBacks *callbacks)
{
    _PhoneCallBacks = callbacks;
}

LinphoneCoreCbs *Wrapper::createCoreCallbacks()
{
    // Each library event is bound to a static handler below; the caller receives the table's
    // reference along with it.
    LinphoneCoreCbs *table = linphone_factory_create_core_cbs(linphone_factory_get());
    linphone_core_cbs_set_global_state_changed(table, &global_state_changed);
    linphone_core_cbs_set_account_registration_state_changed(table, &registration_state_changed);
    linphone_core_cbs_set_call_state_changed(table, &call_state_changed);
    linphone_core_cbs_set_notify_presence_received(table, &notify_presence_recv_updated);
    linphone_core_cbs_set_new_subscription_requested(table, &new_subscription_request);
    linphone_core_cbs_set_authentication_requested(table, &auth_info_requested);
    linphone_core_cbs_set_call_log_updated(table, &call_log_updated);
    linphone_core_cbs_set_dtmf_received(table, &dtmf_received);
    linphone_core_cbs_set_refer_received(table, &refer_received);
    linphone_core_cbs_set_transfer_state_changed(table, &transfer_state_changed_callback);
    linphone_core_cbs_set_buddy_info_updated(table, &buddy_info_updated);
    linphone_core_cbs_set_call_stats_updated(table, &call_stats_updated_callback);
    linphone_core_cbs_set_message_received(table, &text_received);
    linphone_core_cbs_set_ec_calibration_result(table, &echo_calibration_callback);
    return table;
}

void Wrapper::global_state_changed(LinphoneCore *, LinphoneGlobalState, const char *) { }

void Wrapper::registration_state_changed(LinphoneCore *core, LinphoneAccount *account,
                                         LinphoneRegistrationState state, const char *message)
{
    const QString identity = identityOf(account);
    // The state's name is logged with the word Linphone removed wherever it appears.
    qCInfo(lcEngine).noquote() << QStringLiteral("New registration state %1 for user id %2 at proxy %3")
                                      .arg(QString::fromUtf8(linphone_registration_state_to_string(state))
                                               .remove(QLatin1String("Linphone")),
                                           identity, serverOf(account));
    if (!_PhoneCallBacks)
        return;
    // Also for accounts no longer the default: their un-registration is traffic too.
    _PhoneCallBacks->coreActivity();
    // Splits the identity into user and domain for the interface calls below.
    const ProxyToUserDomainConverter names(identity);
    const QString text = message ? QString::fromUtf8(message) : QString();

    LinphoneAccount *defaultAccount = linphone_core_get_default_account(core);
    // With a default account, events of other accounts end here after signalling activity; with
    // none, each account's loss of registration is reported as deactivation below.
    if (defaultAccount) {
        if (account != defaultAccount)
            return;
        switch (state) {
        case LinphoneRegistrationProgress:
            _PhoneCallBacks->setActivationInProgress(names.user(), names.domain());
            break;
        case LinphoneRegistrationOk:
            _PhoneCallBacks->setActivated(names.user(), names.domain());
            break;
        case LinphoneRegistrationFailed:
            // A failure is reported only while the account's registration expiry is positive; the
            // account and the core's reason text go along with it.
            if (linphone_account_params_get_expires(linphone_account_get_params(account)) > 0)
                _PhoneCallBacks->setActivationError(names.user(), names.domain(), account, text);
            break;
        case LinphoneRegistrationNone:
        case LinphoneRegistrationCleared:
            _PhoneCallBacks->setActivationNone(names.user(), names.domain());
            break;
        default:
            break;
        }
        return;
    }
    // No default account: only None, Cleared and Failed are passed on, all as deactivation;
    // progress and success are not.
    switch (state) {
    case LinphoneRegistrationNone:
    case LinphoneRegistrationCleared:
    case LinphoneRegistrationFailed:
        _PhoneCallBacks->setDeactivated(names.user(), names.domain());
        break;
    default:
        break;
    }
}

void Wrapper::call_state_changed(LinphoneCore *, LinphoneCall *call, LinphoneCallState state,
                                 const char *message)
{
    if (!_PhoneCallBacks)
        return;
    _PhoneCallBacks->coreActivity();
    _PhoneCallBacks->setCallState(call, state, message);
}

void Wrapper::notify_presence_recv_updated(LinphoneCore *, LinphoneFriend *contact)
{
    if (!_PhoneCallBacks)
        return;
    _PhoneCallBacks->coreActivity();
    _PhoneCallBacks->setFriendStatus(contact);
}

void Wrapper::new_subscription_request(LinphoneCore *core, LinphoneFriend *contact, const char *)
{
    if (_PhoneCallBacks)
        _PhoneCallBacks->coreActivity();
    // Every colleague may watch this account's presence.
    linphone_friend_edit(contact);
    linphone_friend_set_inc_subscribe_policy(contact, LinphoneSPAccept);
    linphone_friend_done(contact);
    // Edit and done bracket the policy change so it is applied; the friend is then added to the
    // core's default friend list.
    linphone_friend_list_add_friend(linphone_core_get_default_friend_list(core), contact);
}

void Wrapper::auth_info_requested(LinphoneCore *, LinphoneAuthInfo *, LinphoneAuthMethod) { }

void Wrapper::call_log_updated(LinphoneCore *, LinphoneCallLog *)
{
    if (_PhoneCallBacks)
        _PhoneCallBacks->setCallLogUpdated();
}

void Wrapper::dtmf_received(LinphoneCore *, LinphoneCall *, int) { }

void Wrapper::refer_received(LinphoneCore *, const char *) { }

void Wrapper::transfer_state_changed_callback(LinphoneCore *, LinphoneCall *call, LinphoneCallState state)
{
    if (!_PhoneCallBacks)
        return;
    _PhoneCallBacks->coreActivity();
    _PhoneCallBacks->setTransferState(call, state);
}

void Wrapper::buddy_info_updated(LinphoneCore *, LinphoneFriend *) { }

void Wrapper::call_stats_updated_callback(LinphoneCore *, LinphoneCall *call, const LinphoneCallStats *stats)
{
    // Statistics updates do not count as core activity, unlike call and message events.
    if (_PhoneCallBacks)
        _PhoneCallBacks->setCallStatistics(call, stats);
}

void Wrapper::text_received(LinphoneCore *, LinphoneChatRoom *room, LinphoneChatMessage *message)
{
    if (!_PhoneCallBacks)
        return;
    _PhoneCallBacks->coreActivity();
    const LinphoneAddress *from = linphone_chat_message_get_from_address(message);
    // The address text is allocated by the library and freed once setReceivedMessage returns, so
    // the receiver must copy it to keep it; without a from address both the address and the user
    // name passed are null.
    char *fromText = from ? linphone_address_as_string(from) : nullptr;
    _PhoneCallBacks->setReceivedMessage(room, fromText, from ? linphone_address_get_username(from) : nullptr,
                                        linphone_chat_message_get_utf8_text(message));
    bctbx_free(fromText);
}

void Wrapper::echo_calibration_callback(LinphoneCore *, LinphoneEcCalibratorStatus status, int delay)
{
    if (_PhoneCallBacks)
        _PhoneCallBacks->setEchoCalibrationStatus(status, delay);
}

void Wrapper::notify_recv(LinphoneCore *, LinphoneCall *, const char *, const char *) { }

void Wrapper::display_status(LinphoneCore *, const char *) { }

void Wrapper::display_url(LinphoneCore *, const char *, const char *) { }

void Wrapper::show_interface(LinphoneCore *) { }

void Wrapper::display_message(LinphoneCore *core, const char *message)
{
    if (!_PhoneCallBacks || !message)
        return;
    // Only the core's message about failing to start a TCP or UDP transport on a port matters;
    // other messages are ignored.
    static const QRegularExpression transportFailure(
        QStringLiteral("^Could not start (TCP|UDP) transport on port (\\d+)"));
    const QRegularExpressionMatch match = transportFailure.match(QString::fromUtf8(message));
    if (!match.hasMatch())
        return;
    bool fits = false;
    const int port = match.captured(2).toInt(&fits);
    // The first capture chooses TCP, anything else UDP; a port too large for int is passed as 0,
    // e.g. "Could not start UDP transport on port 5060" gives false and 5060.
    _PhoneCallBacks->needToChangePort(core, match.captured(1) == QLatin1String("TCP"), fits ? port : 0);
}

} // namespace EngineCallBacks
