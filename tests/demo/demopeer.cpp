/*
 * Puts one workplace's SIP line on the demo network: the constructor builds a SipTestCore, lets
 * only tone and echo lines answer by themselves, stretches the incoming ring limit, accepts every
 * presence watcher, shows itself online and registers its account at the registrar. Incoming calls
 * reach onIncomingCall() through the core's call-state hook, where busy and callback lines act
 * through Qt timers; a silent line does nothing and rings on.
 */
#include "demopeer.h"

#include "siptestcore.h"

#include <QTimer>

#include <linphone/core.h>

namespace {

// A silent line rings until the caller gives up (the library's limit would
// otherwise end the call after half a minute).
constexpr int kSilentRingSeconds = 600;

// Called for each incoming presence subscription; the edit/done pair brackets the change of
// policy.
void acceptWatchers(LinphoneCore *core, LinphoneFriend *watcher, const char *)
{
    // Every colleague may watch this line's presence.
    linphone_friend_edit(watcher);
    linphone_friend_set_inc_subscribe_policy(watcher, LinphoneSPAccept);
    linphone_friend_done(watcher);
    linphone_friend_list_add_friend(linphone_core_get_default_friend_list(core), watcher);
}

} // namespace

DemoPeer::DemoPeer(const Line &line, const QString &registrar, QObject *parent)
    : QObject(parent)
    , m_line(line)
    , m_registrar(registrar)
{
    SipTestCore::Options options;
    options.name = line.sipLogin;
    options.playedToneHz = 440;
    // busy, silent and callback lines ring instead and are handled, or left ringing, in
    // onIncomingCall().
    options.autoAnswer = line.behaviour == QLatin1String("tone") || line.behaviour == QLatin1String("echo");
    m_core = std::make_unique<SipTestCore>(options);
    LinphoneCore *core = m_core->core();

    if (line.behaviour == QLatin1String("echo"))
        m_core->soundCard()->setEcho(true);
    linphone_core_set_inc_timeout(core, kSilentRingSeconds);

    LinphoneCoreCbs *callbacks = linphone_factory_create_core_cbs(linphone_factory_get());
    linphone_core_cbs_set_new_subscription_requested(callbacks, &acceptWatchers);
    linphone_core_add_callbacks(core, callbacks);
    // The core keeps its own reference, so ours is released here.
    linphone_core_cbs_unref(callbacks);
    linphone_core_set_consolidated_presence(core, LinphoneConsolidatedPresenceOnline);

    // Only a newly ringing call is passed on; other call states are ignored.
    m_core->callStateHook = [this](LinphoneCall *call, LinphoneCallState state, const char *) {
        if (state == LinphoneCallStateIncomingReceived)
            onIncomingCall(call);
    };
    m_core->addAccount(QStringLiteral("sip:%1@%2").arg(line.sipLogin, registrar),
                       QStringLiteral("sip:%1;transport=udp").arg(registrar), true, line.password);
}

DemoPeer::~DemoPeer()
{
    // Cleared first so that the call-state changes caused by ending the calls do not reach this
    // half-destroyed object.
    m_core->callStateHook = nullptr;
    linphone_core_terminate_all_calls(m_core->core());
    m_core.reset();
}

bool DemoPeer::isRegistered() const
{
    return m_core->registrationState() == LinphoneRegistrationOk;
}

void DemoPeer::call(const QString &user)
{
    m_core->invite(QStringLiteral("sip:%1@%2").arg(user, m_registrar));
}

void DemoPeer::onIncomingCall(LinphoneCall *call)
{
    // Refused after this report has returned: declining from inside it re-enters it.
    if (m_line.behaviour == QLatin1String("busy")) {
        // The reference keeps the call alive until the deferred decline, which then releases it.
        linphone_call_ref(call);
        QTimer::singleShot(0, this, [call] {
            linphone_call_decline(call, LinphoneReasonBusy);
            linphone_call_unref(call);
        });
    } else if (m_line.behaviour == QLatin1String("callback")) {
        // Read now, while the call is surely alive, for the later callback.
        const QString caller =
            QString::fromUtf8(linphone_address_get_username(linphone_call_get_remote_address(call)));
        linphone_call_ref(call);
        QTimer::singleShot(m_line.callbackRingMs, this, [this, call, caller] {
            // Declined only if still ringing: the caller may have hung up in the meantime. With
            // the defaults the caller hears 2 s of ringing and is called back about 4 s after
            // that.
            if (linphone_call_get_state(call) == LinphoneCallStateIncomingReceived)
                linphone_call_decline(call, LinphoneReasonTemporarilyUnavailable);
            linphone_call_unref(call);
            // Without a caller user name there is nothing to call back.
            if (!caller.isEmpty())
                QTimer::singleShot(m_line.callbackDelayMs, this, [this, caller] { this->call(caller); });
        });
    }
}
