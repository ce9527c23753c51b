/*
 * Runs the SIP core behind the engine facade. Init builds a core from a small embedded
 * configuration, starts it, binds the call, message, DTMF and presence managers to it, and fixes
 * the transports and media ports. Deinit undoes this in reverse order, first unregistering the
 * account within a time bound. Between the two, PhoneLoop drives the core through the ingress
 * object, optionally inside a wrapper, and only once an account is added. Most operations pass
 * guard first, which logs and returns a neutral value while no core exists, then hand the work to
 * the matching manager.
 */
#include "tlphoneprivate.h"

#include "codecsorter.h"
#include "configpath.h"
#include "coreiterationwait.h"
#include "enginecallbacks.h"
#include "enginelog.h"
#include "phoneconfiguratorprivate.h"
#include "sipaddressutils.h"
#include "unsharedudpport.h"

#include <QDir>
#include <QFile>

#include <linphone/core_utils.h>

// Static and shared by every instance; it is read at each Init, so a change affects the next core
// only.
int TLPhonePrivate::CONNECT_PORT = -1;

namespace {

// The core's own settings; everything else is applied through the API.
constexpr char coreConfiguration[] = "[misc]\n"
                                     "uuid=0\n"
                                     "[net]\n"
                                     "enable_nat_helper=1\n"
                                     "[rtp]\n"
                                     "prefer_ipv6=0\n"
                                     "audio_rtp_port=10000-40000\n"
                                     "ipv4_fake_addr=192.168.1.23\n";

// The library's folders are process-wide and joined to file names without a
// separator. The plug-in folder is an empty one of ours: the system's plug-ins
// include one linked to another major version of Qt.
void prepareFactory()
{
    // mkpath also creates the sip folder itself and succeeds if the folders already exist.
    const QString base = ConfigPath().configPath() + QStringLiteral("/sip");
    QDir().mkpath(base + QStringLiteral("/plugins"));
    // The folder keeps its trailing slash, so a base ending in /sip becomes /sip/ and the plug-in
    // folder /sip/plugins/.
    const QByteArray folder = QFile::encodeName(base) + '/';
    LinphoneFactory *factory = linphone_factory_get();
    linphone_factory_set_data_dir(factory, folder.constData());
    linphone_factory_set_config_dir(factory, folder.constData());
    linphone_factory_set_msplugins_dir(factory, (folder + "plugins/").constData());
    // Sounds and rings come from fixed system folders, not from the program's configuration
    // folder.
    linphone_factory_set_sound_resources_dir(factory, "/usr/share/sounds/linphone/");
    linphone_factory_set_ring_resources_dir(factory, "/usr/share/sounds/linphone/rings/");
}

// The states in which the account no longer holds a registration: never registered, cleared or
// failed; Deinit waits for one of them.
bool unregistered(LinphoneRegistrationState state)
{
    return state == LinphoneRegistrationNone || state == LinphoneRegistrationCleared
        || state == LinphoneRegistrationFailed;
}

} // namespace

TLPhonePrivate::TLPhonePrivate(TLPhone *facade)
    : m_facade(facade)
    , m_configurator(new PhoneConfiguratorPrivate(nullptr, this))
    , m_registrationExpires(RegistryExpiresDetector())
{
    // Codecs of the program's own would join the library's here, before any
    // core lists its codecs.
    AdditionalCodecsInitializer();
}

TLPhonePrivate::~TLPhonePrivate() = default;

// Logs the caller's signature at debug level and answers false while no core exists; callers turn
// false into an early return or a neutral result.
bool TLPhonePrivate::guard(const char *signature) const
{
    if (m_core)
        return true;
    qCDebug(lcEngine).noquote() << signature << "TLPhonePrivate not initialized";
    return false;
}

// The steps run in a fixed order: folders, a core from the embedded text, the tag and callbacks
// before start, managers after start, then user agent, transports, ports and the configurator's
// defaults, and the ingress last.
void TLPhonePrivate::Init(const QString &userAgentName, const QString &userAgentVersion)
{
    qCDebug(lcEngine).noquote() << Q_FUNC_INFO << userAgentName << userAgentVersion;
    if (m_core) {
        qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "the SIP core exists already";
        return;
    }
    prepareFactory();
    LinphoneFactory *factory = linphone_factory_get();
    // Our reference to the config is dropped once the core is made from it.
    LinphoneConfig *config = linphone_factory_create_config_from_string(factory, coreConfiguration);
    m_core = linphone_factory_create_core_with_config_3(factory, config, nullptr);
    linphone_config_unref(config);
    // On failure m_core stays null, so every guarded call still answers as uninitialized and Init
    // can be tried again.
    if (!m_core) {
        qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "the SIP library created no core";
        return;
    }
    // With GRUU the library writes the Refer-To header of an attended transfer
    // without angle brackets and then cannot parse it ("Cannot refer to"), so
    // attended transfers would never leave the phone.
    linphone_core_remove_supported_tag(m_core, "gruu");
    // Added before the core starts; our reference to the callback table is released right after.
    LinphoneCoreCbs *callbacks = EngineCallBacks::Wrapper::createCoreCallbacks();
    linphone_core_add_callbacks(m_core, callbacks);
    linphone_core_cbs_unref(callbacks);
    // Starting re-reads the configuration: the settings below come after it.
    linphone_core_start(m_core);

    // Deinit unbinds these managers in the reverse of this order.
    m_messageDeliveryManager.Initialize(m_core);
    m_callManager.Initialize(m_core);
    m_dtmfManager.Initialize(m_core);
    m_statusManager.Initialize(m_core);

    // The user agent strings go through toLatin1, so characters outside Latin-1 do not survive.
    linphone_core_set_user_agent(m_core, userAgentName.toLatin1().constData(),
                                 userAgentVersion.toLatin1().constData());

    LinphoneTransports *transports = linphone_factory_create_transports(factory);
    // Unless a port is set, not the library's own random port (-1), which may
    // be one another program's SIP socket holds (UnsharedUdpPort says why).
    linphone_transports_set_udp_port(transports, UnsharedUdpPort::forSipSocket(CONNECT_PORT));
    // Only UDP stays open; TCP, TLS and DTLS are turned off.
    linphone_transports_set_tcp_port(transports, LC_SIP_TRANSPORT_DISABLED);
    linphone_transports_set_dtls_port(transports, LC_SIP_TRANSPORT_DISABLED);
    linphone_transports_set_tls_port(transports, LC_SIP_TRANSPORT_DISABLED);
    linphone_core_set_transports(m_core, transports);
    linphone_transports_unref(transports);

    linphone_core_set_audio_port(m_core, -1);
    linphone_core_enable_ipv6(m_core, true);
    m_configurator.defaultConfig();
    // Attached last, once the core is set up; PhoneLoop and the unregistration wait iterate the
    // core through it.
    m_ingress.attach(m_core);
}

// Works whether Init succeeded or not; a repeated call finds no core and no account and only
// unbinds the managers again.
void TLPhonePrivate::Deinit()
{
    // The flag is cleared first so that PhoneLoop stops iterating the core while the wait below
    // iterates it.
    if (m_core && m_accountAdded) {
        m_accountAdded = false;
        // The registrar hears the account go before the core ends, within a bound:
        // a silent registrar must not hold the program at quit.
        if (LinphoneAccount *account = linphone_core_get_default_account(m_core)) {
            // Referenced before it stops being the default and released only after the wait, so
            // the account stays valid while its state is polled.
            linphone_account_ref(account);
            linphone_core_set_default_account(m_core, nullptr);
            // Only an account that registers is unregistered and waited for; one already off skips
            // the wait.
            if (linphone_account_params_get_register_enabled(linphone_account_get_params(account))) {
                // The account's params are read through a const pointer, so a clone is edited and
                // then set back.
                LinphoneAccountParams *params =
                    linphone_account_params_clone(linphone_account_get_params(account));
                linphone_account_params_set_register_enabled(params, false);
                linphone_account_set_params(account, params);
                linphone_account_params_unref(params);
                // Iterates the core until the account reaches an unregistered state or
                // m_registrationWaitLimit passes; false means the limit was reached first.
                if (!iterateCoreUntil([this] { iterateCore(); },
                                      [account] { return unregistered(linphone_account_get_state(account)); },
                                      m_registrationWaitLimit))
                    qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "the registrar did not confirm in time";
            }
            linphone_account_unref(account);
        }
        // Accounts are cleared only after the unregistration attempt, whether or not the registrar
        // confirmed it.
        linphone_core_clear_accounts(m_core);
    }
    // Unbound whether or not an account was added: nothing may reach a core that is gone.
    m_statusManager.Deinitialize();
    m_dtmfManager.Deinitialize();
    m_callManager.Deinitialize();
    m_messageDeliveryManager.Deinitialize();
    if (m_core) {
        // Stopping iterates the core on its own, past the screen: nothing more comes in.
        m_ingress.closeForGood();
        linphone_core_stop(m_core);
        // The ingress lets go of the core before the last reference goes, and m_core is nulled so
        // guard refuses later calls.
        m_ingress.attach(nullptr);
        linphone_core_unref(m_core);
        m_core = nullptr;
    }
}

// Does nothing until a core exists and an account has been added.
void TLPhonePrivate::PhoneLoop()
{
    if (m_core && m_accountAdded)
        iterateCore();
}

// With a wrapper set, each iteration is handed to it as a callable to run.
void TLPhonePrivate::iterateCore()
{
    if (m_iterationWrapper)
        m_iterationWrapper([this] { m_ingress.iterate(); });
    else
        m_ingress.iterate();
}

// The window id is set on the core before the invite, and an id of 0 is passed on as a null
// pointer; SipRequestQueued is called before the request goes out.
void TLPhonePrivate::CallToNumber(PhoneNumberString number, unsigned long windowId)
{
    if (!guard(Q_FUNC_INFO))
        return;
    linphone_core_set_native_video_window_id(m_core, reinterpret_cast<void *>(windowId));
    SipRequestQueued();
    // A call that cannot be placed is reported by the call manager as a call error.
    if (m_callManager.InviteOutCall(number).isEmpty())
        qCDebug(lcEngine).noquote() << QStringLiteral("Could not place call to ") + QString(number);
}

// A zero window id both clears the core's video window and is passed to the call manager as a true
// flag.
void TLPhonePrivate::AcceptInCall(const QString &callId, unsigned long windowId)
{
    if (!guard(Q_FUNC_INFO))
        return;
    linphone_core_set_native_video_window_id(m_core, reinterpret_cast<void *>(windowId));
    m_callManager.AcceptInCall(callId, windowId == 0);
}

void TLPhonePrivate::TerminateAllCalls()
{
    if (guard(Q_FUNC_INFO))
        m_callManager.TerminateAllCalls();
}

// The error reason is passed to the call manager unchanged.
void TLPhonePrivate::TerminateCall(const QString &callId, CallErrors::TYPE error)
{
    if (guard(Q_FUNC_INFO))
        m_callManager.TerminateCall(callId, error);
}

void TLPhonePrivate::HoldCall(const QString &callId)
{
    if (guard(Q_FUNC_INFO))
        m_callManager.HoldCall(callId);
}

void TLPhonePrivate::ResumeCall(const QString &callId)
{
    if (guard(Q_FUNC_INFO))
        m_callManager.ResumeCall(callId);
}

void TLPhonePrivate::UpdateCall(const QString &callId)
{
    if (guard(Q_FUNC_INFO))
        m_callManager.UpdateCall(callId);
}

CallStatusContainer TLPhonePrivate::GetCallStatuses() const
{
    if (!guard(Q_FUNC_INFO))
        return {};
    return m_callManager.GetCallStatuses();
}

int TLPhonePrivate::GetCallDuration(const QString &callId) const
{
    if (!guard(Q_FUNC_INFO))
        return 0;
    return m_callManager.GetCallDuration(callId);
}

// Not guarded: the setting goes to the call manager with or without a core.
void TLPhonePrivate::EnableIncomingMultiCalls(bool enabled)
{
    m_callManager.EnableIncomingMultiCalls(enabled);
}

bool TLPhonePrivate::IncomingMultiCallsEnabled() const
{
    return m_callManager.IncomingMultiCallsEnabled();
}

// Guarded, unlike the multi-call switch, so the setting is dropped before Init.
void TLPhonePrivate::EnableConferenceSupporing(bool enabled)
{
    if (guard(Q_FUNC_INFO))
        m_callManager.EnableConferenceSupporing(enabled);
}

bool TLPhonePrivate::ConferenceSupporingEnabled() const
{
    if (!guard(Q_FUNC_INFO))
        return false;
    return m_callManager.ConferenceSupporingEnabled();
}

bool TLPhonePrivate::IsCallInConference(const QString &callId) const
{
    if (!guard(Q_FUNC_INFO))
        return false;
    return m_callManager.IsCallInConference(callId);
}

// && short-circuits, so without a core the manager is not asked and the answer is false.
bool TLPhonePrivate::AddCallToConference(const QString &callId)
{
    return guard(Q_FUNC_INFO) && m_callManager.AddCallToConference(callId);
}

bool TLPhonePrivate::JoinCallsToConference(const QString &firstCallId, const QString &secondCallId)
{
    return guard(Q_FUNC_INFO) && m_callManager.JoinCallsToConference(firstCallId, secondCallId);
}

bool TLPhonePrivate::RemoveFromConference(const QString &callId)
{
    return guard(Q_FUNC_INFO) && m_callManager.RemoveFromConference(callId);
}

void TLPhonePrivate::TerminateConference()
{
    if (guard(Q_FUNC_INFO))
        m_callManager.TerminateConference();
}

void TLPhonePrivate::EnterInConference()
{
    if (guard(Q_FUNC_INFO))
        m_callManager.EnterInConference();
}

void TLPhonePrivate::LeaveConference()
{
    if (guard(Q_FUNC_INFO))
        m_callManager.LeaveConference();
}

bool TLPhonePrivate::IsMainStreamInConference() const
{
    return guard(Q_FUNC_INFO) && m_callManager.IsMainStreamInConference();
}

void TLPhonePrivate::TransferCalls(const QString &transferredCallId, const QString &targetCallId)
{
    if (guard(Q_FUNC_INFO))
        m_callManager.TransferCalls(transferredCallId, targetCallId);
}

void TLPhonePrivate::TransferCallToNumber(const QString &callId, PhoneNumberString number)
{
    if (guard(Q_FUNC_INFO))
        m_callManager.TransferCallToNumber(callId, std::move(number));
}

// SipRequestQueued runs before the send, even when the send then throws.
void TLPhonePrivate::SendTextMessage(MessageDescriber message)
{
    if (!guard(Q_FUNC_INFO))
        return;
    SipRequestQueued();
    // A message the core has no room for must not unwind through the event loop.
    try {
        m_messageDeliveryManager.SendTextMessage(std::move(message));
    } catch (const std::exception &error) {
        qCWarning(lcEngine).noquote() << Q_FUNC_INFO << error.what();
    }
}

// SipRequestQueued runs now, but the core sees the list only after the status manager's deferral.
void TLPhonePrivate::SetStatusWatchingContacts(const QList<QString> &contacts)
{
    if (!guard(Q_FUNC_INFO))
        return;
    SipRequestQueued();
    m_statusManager.SetContacts(contacts);
}

void TLPhonePrivate::PlayDTMF(QChar key)
{
    if (guard(Q_FUNC_INFO))
        m_dtmfManager.PlayDTMF(key);
}

void TLPhonePrivate::PlayDTMF(QString keys)
{
    if (guard(Q_FUNC_INFO))
        m_dtmfManager.PlayDTMF(keys);
}

void TLPhonePrivate::StopPlayDTMF()
{
    if (guard(Q_FUNC_INFO))
        m_dtmfManager.StopPlayDTMF();
}

void TLPhonePrivate::SendDTMF(QChar key)
{
    if (guard(Q_FUNC_INFO))
        m_dtmfManager.SendDTMF(key);
}

void TLPhonePrivate::SendDTMF(QString keys)
{
    if (guard(Q_FUNC_INFO))
        m_dtmfManager.SendDTMF(keys);
}

void TLPhonePrivate::StartEchoCalibration()
{
    // The result arrives through the core's callback table.
    if (guard(Q_FUNC_INFO))
        linphone_core_start_echo_canceller_calibration(m_core);
}

void TLPhonePrivate::StartStopRecording(bool) const { }

bool TLPhonePrivate::IsCurCallRecording() const
{
    if (!guard(Q_FUNC_INFO))
        return false;
    return false;
}

// The integer id is cast to the pointer the core expects, so 0 becomes a null pointer.
void TLPhonePrivate::SetWindowIdForVideoCall(unsigned long windowId)
{
    if (guard(Q_FUNC_INFO))
        linphone_core_set_native_video_window_id(m_core, reinterpret_cast<void *>(windowId));
}

void TLPhonePrivate::SetPreviewWindowIdForVideoCall(unsigned long windowId)
{
    if (guard(Q_FUNC_INFO))
        linphone_core_set_native_preview_window_id(m_core, reinterpret_cast<void *>(windowId));
}

void TLPhonePrivate::SetUsePreviewWindowForVideoCall(bool use)
{
    if (guard(Q_FUNC_INFO))
        linphone_core_use_preview_window(m_core, use);
}

// The core's pointer is cast back to an integer; the answer is 0 without a core.
unsigned long TLPhonePrivate::GetWindowIdForVideoCall() const
{
    if (!guard(Q_FUNC_INFO))
        return 0;
    return reinterpret_cast<unsigned long>(linphone_core_get_native_video_window_id(m_core));
}
