#include "siptestcore.h"

#include "peerprocess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <mediastreamer2/msfactory.h>

#include <chrono>
#include <thread>

namespace {

// Factory folders are process-wide; the library joins them to file names
// without a separator, hence the trailing slash.
void prepareFactory()
{
    // Runs once per process; every later core reuses the factory's folders.
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // Static, so the folder outlives every core.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/siprig-XXXXXX"));
    const QByteArray base = QFile::encodeName(folder.path()) + '/';
    QDir(folder.path()).mkpath(QStringLiteral("no-ms-plugins"));
    LinphoneFactory *factory = linphone_factory_get();
    linphone_factory_set_data_dir(factory, base.constData());
    linphone_factory_set_config_dir(factory, base.constData());
    // An empty folder of ours: the system's plug-ins include one linked to Qt 5.
    linphone_factory_set_msplugins_dir(factory, (base + "no-ms-plugins/").constData());
    linphone_factory_set_sound_resources_dir(factory, "/usr/share/sounds/linphone/");
    linphone_factory_set_ring_resources_dir(factory, "/usr/share/sounds/linphone/rings/");
    // ZEL_SIP_LOG=debug shows the library's debug log; any other value, or none, leaves only fatal
    // messages.
    const QByteArray level = qgetenv("ZEL_SIP_LOG");
    linphone_logging_service_set_log_level(linphone_logging_service_get(),
                                           level == "debug" ? LinphoneLogLevelDebug : LinphoneLogLevelFatal);
}

QByteArray configuration(const QString &name)
{
    // Ports of -1 are drawn by the core, so cores started side by side do not pick the same one; 0
    // leaves TCP and TLS off, storage stays in memory, and the contact carries `name` as both
    // display name and user.
    return QStringLiteral("[sip]\n"
                          "sip_port=-1\n"
                          "sip_tcp_port=0\n"
                          "sip_tls_port=0\n"
                          "bind_address=127.0.0.1\n"
                          "guess_hostname=0\n"
                          "use_ipv6=0\n"
                          "inc_timeout=30\n"
                          "contact=\"%1\" <sip:%1@127.0.0.1>\n"
                          "[rtp]\n"
                          "audio_rtp_port=-1\n"
                          "video_rtp_port=-1\n"
                          "bind_address=127.0.0.1\n"
                          "nortp_timeout=30\n"
                          "[net]\n"
                          "firewall_policy=0\n"
                          "[sound]\n"
                          "echocancellation=0\n"
                          "[video]\n"
                          "capture=0\ndisplay=0\nautomatically_initiate=0\nautomatically_accept=0\n"
                          "[misc]\n"
                          "max_calls=4\n"
                          "[storage]\n"
                          "uri=:memory:\n")
        .arg(name)
        .toUtf8();
}

// How many UDP sockets of this machine, of any process, are bound to the port.
// The library binds with SO_REUSEADDR, as do other SIP stacks, and the kernel
// then hands out a port another such socket holds: the one bound to 127.0.0.1
// takes every datagram sent there, the other hears nothing more.
int udpSocketsOnPort(int port)
{
    // /proc/net/udp writes ports as four upper-case hex digits after the address: port 5060
    // becomes ":13C4", port 80 ":0050".
    const QByteArray hexPort = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    int sockets = 0;
    for (const char *table : {"/proc/net/udp", "/proc/net/udp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        // Each line: slot, local address:port, remote address:port, ...
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (const QByteArray &line : lines) {
            // The heading line's second field is "local_address", which never matches.
            const QList<QByteArray> fields = line.simplified().split(' ');
            // Both tables are read, so an IPv6 socket on the same port counts as well.
            if (fields.size() > 1 && fields.at(1).endsWith(hexPort))
                ++sockets;
        }
    }
    return sockets;
}

} // namespace

SipTestCore::SipTestCore(const Options &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_folder(QDir::tempPath() + QStringLiteral("/sipcore-XXXXXX"))
{
    prepareFactory();
    LinphoneFactory *factory = linphone_factory_get();
    // The configuration reference taken here is released as soon as the core has been made from
    // it.
    LinphoneConfig *config =
        linphone_factory_create_config_from_string(factory, configuration(m_options.name).constData());
    m_core = linphone_factory_create_core_with_config_3(factory, config, nullptr);
    linphone_config_unref(config);
    // Set before start, so callbacks fired from then on find this object through of().
    linphone_core_set_user_data(m_core, this);

    LinphoneCoreCbs *callbacks = linphone_factory_create_core_cbs(factory);
    linphone_core_cbs_set_call_state_changed(callbacks, &SipTestCore::onCallState);
    linphone_core_cbs_set_call_stats_updated(callbacks, &SipTestCore::onCallStats);
    linphone_core_cbs_set_dtmf_received(callbacks, &SipTestCore::onDtmf);
    linphone_core_cbs_set_account_registration_state_changed(callbacks, &SipTestCore::onRegistration);
    linphone_core_cbs_set_authentication_requested(callbacks, &SipTestCore::onAuthentication);
    linphone_core_add_callbacks(m_core, callbacks);
    linphone_core_cbs_unref(callbacks);

    linphone_core_start(m_core);
    // After start, since sipPort reads the transports actually in use.
    takePortOfItsOwn();

    // Made with the core's media factory; the device reload that follows lets the core list the
    // card before it is chosen for playback, capture, ringing and media.
    m_card = std::make_unique<TestSoundCard>(linphone_core_get_ms_factory(m_core), m_options.playedToneHz,
                                             m_options.listenedToneHz);
    linphone_core_reload_sound_devices(m_core);
    linphone_core_set_playback_device(m_core, TestSoundCard::deviceId());
    linphone_core_set_capture_device(m_core, TestSoundCard::deviceId());
    linphone_core_set_ringer_device(m_core, TestSoundCard::deviceId());
    linphone_core_set_media_device(m_core, TestSoundCard::deviceId());
    // No ring or ringback files are played, so the card carries only the test's tones.
    linphone_core_set_ring(m_core, nullptr);
    linphone_core_set_ringback(m_core, nullptr);
    linphone_core_enable_video_capture(m_core, false);
    linphone_core_enable_video_display(m_core, false);

    m_iteration.setInterval(10);
    m_iteration.callOnTimeout(this, [this] {
        // Never waits for the lock: the engine's thread may hold it while it
        // waits for this thread (a model it edits lives here). This iteration
        // is then skipped; the next comes 10 ms later.
        std::unique_lock<std::recursive_mutex> lock(iterationLock(), std::try_to_lock);
        if (lock.owns_lock())
            linphone_core_iterate(m_core);
    });
    m_iteration.start();
}

std::recursive_mutex &SipTestCore::iterationLock()
{
    // One lock for every core of the process, also taken by signOff; being recursive, a thread
    // that holds it may take it again.
    static std::recursive_mutex lock;
    return lock;
}

SipTestCore::~SipTestCore()
{
    // Stopped first, so the timer never iterates a core being torn down.
    m_iteration.stop();
    // Cleared so that callbacks fired during sign-off and stop never reach a test's hooks.
    callStateHook = nullptr;
    callStatsHook = nullptr;
    if (m_lastCall)
        linphone_call_unref(m_lastCall);
    // Signs off while the core still runs; the stop comes only after.
    signOff();
    linphone_core_stop(m_core);
    // Cleared before the last unref, so any later callback finds no object in of() and returns.
    linphone_core_set_user_data(m_core, nullptr);
    linphone_core_unref(m_core);
    // The card's registry entry goes with it; the core no longer uses it.
    m_card.reset();
}

void SipTestCore::signOff()
{
    // The core's stop signs off too, but looks for the registrar's answer
    // only every tenth of a second; iterated here, the answer is taken as it
    // comes.
    bool registered = false;
    // Only accounts registered now are touched; turning registration off makes the core send its
    // un-REGISTER.
    for (const bctbx_list_t *item = linphone_core_get_account_list(m_core); item; item = item->next) {
        auto *account = static_cast<LinphoneAccount *>(item->data);
        if (linphone_account_get_state(account) != LinphoneRegistrationOk)
            continue;
        // The parameters are changed on a clone and then set back on the account.
        LinphoneAccountParams *params = linphone_account_params_clone(linphone_account_get_params(account));
        linphone_account_params_set_register_enabled(params, false);
        linphone_account_set_params(account, params);
        linphone_account_params_unref(params);
        registered = true;
    }
    // With nothing registered there is no answer to wait for.
    if (!registered)
        return;
    const auto signedOff = [this] {
        for (const bctbx_list_t *item = linphone_core_get_account_list(m_core); item; item = item->next) {
            const LinphoneRegistrationState state =
                linphone_account_get_state(static_cast<LinphoneAccount *>(item->data));
            // An account still in progress counts as not yet signed off.
            if (state == LinphoneRegistrationOk || state == LinphoneRegistrationProgress)
                return false;
        }
        return true;
    };
    // Bounded; what is left is the stop's to finish. The engine's thread may
    // hold the iteration lock while it waits for this thread: never waited for.
    const QDeadlineTimer deadline(2000);
    while (!deadline.hasExpired()) {
        {
            std::unique_lock<std::recursive_mutex> lock(iterationLock(), std::try_to_lock);
            if (lock.owns_lock())
                linphone_core_iterate(m_core);
        }
        if (signedOff())
            return;
        // A short pause between tries, so the loop does not spin while the answer is on its way.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void SipTestCore::takePortOfItsOwn()
{
    // Bounded: a shared port is rare, and each try draws another at random.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int port = sipPort();
        // Zero or less means no UDP port is known; a single socket on the port is the core's own.
        if (port <= 0 || udpSocketsOnPort(port) <= 1)
            return;
        qWarning().noquote() << m_options.name << "got the SIP port" << port
                             << "another socket holds; it takes another";
        // "Random" once more is no change to the core, which then keeps its
        // port: a port drawn free just now is one, and the core binds it.
        const int fresh = PeerProcess::freeUdpPort();
        // Setting the transports makes the core bind the new port, which the next round of the
        // loop checks.
        LinphoneTransports *transports = linphone_core_get_transports(m_core);
        linphone_transports_set_udp_port(transports, fresh > 0 ? fresh : LC_SIP_TRANSPORT_RANDOM);
        linphone_core_set_transports(m_core, transports);
        linphone_transports_unref(transports);
    }
    // After ten tries the core keeps the shared port, which is only reported.
    qWarning().noquote() << m_options.name << "shares its SIP port" << sipPort() << "with another socket";
}

int SipTestCore::sipPort() const
{
    // The transports in use give the port actually drawn, where the configured ones would still
    // say -1.
    LinphoneTransports *used = linphone_core_get_transports_used(m_core);
    const int port = linphone_transports_get_udp_port(used);
    linphone_transports_unref(used);
    return port;
}

QString SipTestCore::addressOf(const QString &user) const
{
    // Reads the port afresh, so it follows any move takePortOfItsOwn made.
    return QStringLiteral("sip:%1@127.0.0.1:%2").arg(user).arg(sipPort());
}

void SipTestCore::addAccount(const QString &identity, const QString &server, bool registerEnabled,
                             const QString &password)
{
    LinphoneFactory *factory = linphone_factory_get();
    LinphoneAccountParams *params = linphone_core_create_account_params(m_core);
    LinphoneAddress *identityAddress =
        linphone_factory_create_address(factory, identity.toUtf8().constData());
    linphone_account_params_set_identity_address(params, identityAddress);
    if (!password.isEmpty()) {
        // Credentials for the identity's user name with the password only: no user id, ha1, realm
        // or domain.
        LinphoneAuthInfo *info = linphone_factory_create_auth_info(
            factory, linphone_address_get_username(identityAddress), nullptr, password.toUtf8().constData(),
            nullptr, nullptr, nullptr);
        linphone_core_add_auth_info(m_core, info);
        linphone_auth_info_unref(info);
    }
    linphone_address_unref(identityAddress);
    linphone_account_params_set_server_addr(params, server.toUtf8().constData());
    linphone_account_params_set_register_enabled(params, registerEnabled);
    // Bindings are asked for 120 seconds.
    linphone_account_params_set_expires(params, 120);
    LinphoneAccount *account = linphone_core_create_account(m_core, params);
    linphone_account_params_unref(params);
    linphone_core_add_account(m_core, account);
    // The account added last becomes the default one.
    linphone_core_set_default_account(m_core, account);
    linphone_account_unref(account);
}

LinphoneCall *SipTestCore::invite(const QString &uri)
{
    LinphoneAddress *address =
        linphone_factory_create_address(linphone_factory_get(), uri.toUtf8().constData());
    // A URI the factory cannot parse gives no address and no call.
    if (!address)
        return nullptr;
    LinphoneCallParams *params = linphone_core_create_call_params(m_core, nullptr);
    linphone_call_params_enable_video(params, false);
    LinphoneCall *call = linphone_core_invite_address_with_params(m_core, address, params);
    linphone_call_params_unref(params);
    linphone_address_unref(address);
    // Held with a reference of its own as the last call.
    if (call)
        rememberCall(call);
    return call;
}

LinphoneCallState SipTestCore::lastCallState() const
{
    // Idle while no call was made or received.
    return m_lastCall ? linphone_call_get_state(m_lastCall) : LinphoneCallStateIdle;
}

void SipTestCore::accept()
{
    // Without a call this does nothing, as do terminate, pause and resume.
    if (!m_lastCall)
        return;
    // Parameters derived from the incoming call, with video turned off as invite does.
    LinphoneCallParams *params = linphone_core_create_call_params(m_core, m_lastCall);
    linphone_call_params_enable_video(params, false);
    linphone_call_accept_with_params(m_lastCall, params);
    linphone_call_params_unref(params);
}

void SipTestCore::terminate()
{
    if (m_lastCall)
        linphone_call_terminate(m_lastCall);
}

void SipTestCore::pause()
{
    if (m_lastCall)
        linphone_call_pause(m_lastCall);
}

void SipTestCore::resume()
{
    if (m_lastCall)
        linphone_call_resume(m_lastCall);
}

SipTestCore *SipTestCore::of(LinphoneCore *core)
{
    // Null once the destructor cleared the user data; every callback checks for it.
    return static_cast<SipTestCore *>(linphone_core_get_user_data(core));
}

void SipTestCore::rememberCall(LinphoneCall *call)
{
    // Remembering the same call again would take a second reference that is never released.
    if (call == m_lastCall)
        return;
    // The new reference is taken before the old one is dropped.
    linphone_call_ref(call);
    if (m_lastCall)
        linphone_call_unref(m_lastCall);
    m_lastCall = call;
}

void SipTestCore::onCallState(LinphoneCore *core, LinphoneCall *call, LinphoneCallState state,
                              const char *message)
{
    SipTestCore *self = of(core);
    if (!self)
        return;
    // A new incoming or outgoing call replaces the previous one as the last call; states of any
    // other call are not recorded.
    if (state == LinphoneCallStateIncomingReceived || state == LinphoneCallStateOutgoingInit)
        self->rememberCall(call);
    if (call == self->m_lastCall) {
        self->m_states.append(state);
        // Counts the far end's updates and pauses of the last call.
        if (state == LinphoneCallStateUpdatedByRemote || state == LinphoneCallStatePausedByRemote)
            ++self->m_remoteUpdates;
    }
    if (self->callStateHook)
        self->callStateHook(call, state, message);
    // The signal comes after the hook, for every call, not only the last.
    emit self->callStateChanged(int(state));
    // Answered after this report has returned: accepting from inside it re-enters it.
    if (state == LinphoneCallStateIncomingReceived && self->m_options.autoAnswer)
        QTimer::singleShot(0, self, [self] { self->accept(); });
}

void SipTestCore::onCallStats(LinphoneCore *core, LinphoneCall *call, const LinphoneCallStats *stats)
{
    SipTestCore *self = of(core);
    if (self && self->callStatsHook)
        self->callStatsHook(call, stats);
}

void SipTestCore::onDtmf(LinphoneCore *core, LinphoneCall *, int dtmf)
{
    // The digit arrives as its character code, so a '5' is stored as '5'.
    if (SipTestCore *self = of(core))
        self->m_dtmf.append(QChar(dtmf));
}

void SipTestCore::onRegistration(LinphoneCore *core, LinphoneAccount *, LinphoneRegistrationState state,
                                 const char *)
{
    // One state for all accounts: the latest report wins.
    if (SipTestCore *self = of(core))
        self->m_registrationState = state;
}

void SipTestCore::onAuthentication(LinphoneCore *core, LinphoneAuthInfo *, LinphoneAuthMethod)
{
    // Only counted here; credentials come from the auth info addAccount stored.
    if (SipTestCore *self = of(core))
        ++self->m_authenticationRequests;
}
