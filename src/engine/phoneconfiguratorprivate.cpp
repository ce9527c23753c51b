/*
 * Carries out each configuration request against the SIP core that the core getter returns at that
 * moment. Every request goes through core(), which logs and yields null when there is no core; the
 * method then gives an empty or zero answer or does nothing. Device, level, file, video and
 * recording requests go through a DeviceConfigurator built for the one call, and codec requests
 * through a CodecSorter. Noise suppression is attached and echo cancellation handled through
 * ZelSdk helpers, while transports and NAT settings go straight to the library. Of the members
 * used here, only m_drawnUdpPort changes across calls: it lets GetTransport report a drawn UDP
 * port as random again.
 */
#include "phoneconfiguratorprivate.h"

#include "codecsorter.h"
#include "deviceconfigurator.h"
#include "enginelog.h"
#include "icoregetter.h"
#include "phoneconfigurator.h"
#include "sdk/filteredlogfile.h"
#include "sdk/noisesuppression.h"
#include "unsharedudpport.h"

#include <QRegularExpression>

#include <linphone/core.h>

namespace {

// The SIP library declines an unanswered incoming call after this long.
constexpr int kIncomingTimeoutSeconds = 90;
// A call that receives no RTP for this long is ended.
constexpr int kNoRtpTimeoutSeconds = 30;

// Built once on first use and shared by the filtering and the dummy-device look-up. With .* on
// both sides it matches any whole entry that contains "Static picture", e.g. "Static picture" or
// "Camera: Static picture".
const QRegularExpression &staticPicturePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^.*Static picture.*$"));
    return pattern;
}

// The preferred size when the library names none.
constexpr QSize kFallbackVideoSize(352, 328);

// NAT changes are made on the core's policy object and handed back to the
// core, which is what makes it apply them.
LinphoneNatPolicy *natPolicyOf(LinphoneCore *lc, const char *function)
{
    // A null core gives null without a second log line, since core() has already logged it; only a
    // core without a policy is logged here.
    LinphoneNatPolicy *policy = lc ? linphone_core_get_nat_policy(lc) : nullptr;
    if (lc && !policy)
        qCDebug(lcEngine).noquote() << function << "failed to get NAT policy";
    return policy;
}

QString videoSizeText(int width, int height)
{
    // E.g. 640 and 480 give "640x480", the form SetPreferedVideoSize parses back.
    return QStringLiteral("%1x%2").arg(width).arg(height);
}

} // namespace

// m_facade set here is replaced by setFacade when a PhoneConfigurator takes this part.
PhoneConfiguratorPrivate::PhoneConfiguratorPrivate(PhoneConfigurator *facade, ICoreGetter *coreGetter)
    : m_facade(facade)
    , m_coreGetter(coreGetter)
{
    // Before the first core starts the library's threads, which walk the
    // library's list of log handlers without a lock.
    ZelSdk::installFilteredLogHandler();
}

LinphoneCore *PhoneConfiguratorPrivate::core(const char *function) const
{
    // A missing getter counts as no core; function, usually Q_FUNC_INFO, names the caller in the
    // log.
    LinphoneCore *lc = m_coreGetter ? m_coreGetter->GetCore() : nullptr;
    if (!lc)
        qCDebug(lcEngine).noquote() << function << "LinphoneCore not initialized";
    return lc;
}

void PhoneConfiguratorPrivate::defaultConfig()
{
    // Noise suppression is attached before any other default, and only when a core exists.
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        ZelSdk::attachNoiseSuppression(lc);
    // Echo cancellation starts off. The call always emits systemEchoCancellationChanged, which
    // reports false here both when switched off and when there is no core.
    enableSystemEchoCancellation(false);
    // A second core() call, so a missing core is logged twice by this method.
    LinphoneCore *lc = core(Q_FUNC_INFO);
    if (lc) {
        // Codec order is reset to its default here, along with the two call timeouts.
        CodecSorter(lc).ResortAudioCodecsByDefault();
        linphone_core_set_inc_timeout(lc, kIncomingTimeoutSeconds);
        linphone_core_set_nortp_timeout(lc, kNoRtpTimeoutSeconds);
    }
    // Runs whether or not a core exists.
    SetSoundLoggingIfNeed();
    // Video starts disabled, while the policy below is still set to automatic accept and initiate.
    EnableVideo(false);
    if (lc)
        DeviceConfigurator(lc).SetVideoPolicy(true, true);
}

void PhoneConfiguratorPrivate::ReloadSoundDevices()
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        DeviceConfigurator(lc).ReloadSoundDevices();
}

QStringList PhoneConfiguratorPrivate::GetAudioCaptureDevices() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    // With no core the list is empty, and the facade copies that empty list into its own.
    return lc ? DeviceConfigurator(lc).GetAudioCaptureDevices() : QStringList();
}

QStringList PhoneConfiguratorPrivate::GetAudioPlayDevices() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    return lc ? DeviceConfigurator(lc).GetAudioPlayDevices() : QStringList();
}

QString PhoneConfiguratorPrivate::GetCurrentAudioCaptureDevice() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    return lc ? DeviceConfigurator(lc).GetCurrentAudioCaptureDevice() : QString();
}

QString PhoneConfiguratorPrivate::GetCurrentAudioPlayDevice() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    return lc ? DeviceConfigurator(lc).GetCurrentAudioPlayDevice() : QString();
}

QString PhoneConfiguratorPrivate::GetCurrentAudioRingerDevice() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    return lc ? DeviceConfigurator(lc).GetCurrentAudioRingerDevice() : QString();
}

bool PhoneConfiguratorPrivate::SetAudioCaptureDevice(QString name)
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    // false both when there is no core and when the device is refused.
    return lc && DeviceConfigurator(lc).SetAudioCaptureDevice(name);
}

bool PhoneConfiguratorPrivate::SetAudioPlayDevice(QString name)
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    if (!lc)
        return false;
    DeviceConfigurator devices(lc);
    // The ringer follows the playback device even when that one is refused.
    const bool playback = devices.SetAudioPlayDevice(name);
    const bool ringer = devices.SetAudioRingerDevice(name);
    // E.g. a refused playback device with an accepted ringer returns false, yet the ringer has
    // moved.
    return playback && ringer;
}

bool PhoneConfiguratorPrivate::SetAudioRingerDevice(QString name)
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    return lc && DeviceConfigurator(lc).SetAudioRingerDevice(name);
}

int PhoneConfiguratorPrivate::GetPlayLevel() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    // 0 with no core, which cannot be told apart from a real level of 0.
    return lc ? DeviceConfigurator(lc).GetPlayLevel() : 0;
}

int PhoneConfiguratorPrivate::GetRingLevel() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    return lc ? DeviceConfigurator(lc).GetRingLevel() : 0;
}

int PhoneConfiguratorPrivate::GetRecLevel() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    return lc ? DeviceConfigurator(lc).GetRecLevel() : 0;
}

void PhoneConfiguratorPrivate::SetPlayLevel(int level)
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        DeviceConfigurator(lc).SetPlayLevel(level);
}

void PhoneConfiguratorPrivate::SetRingLevel(int level)
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        DeviceConfigurator(lc).SetRingLevel(level);
}

void PhoneConfiguratorPrivate::SetRecLevel(int level)
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        DeviceConfigurator(lc).SetRecLevel(level);
}

float PhoneConfiguratorPrivate::GetMicGainDb() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    return lc ? DeviceConfigurator(lc).GetMicGainDb() : 0.0f;
}

void PhoneConfiguratorPrivate::SetMicGainDb(float gain)
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        DeviceConfigurator(lc).SetMicGainDb(gain);
}

float PhoneConfiguratorPrivate::GetDtmfPlayerAmplitude() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    return lc ? DeviceConfigurator(lc).GetDtmfPlayerAmplitude() : 0.0f;
}

void PhoneConfiguratorPrivate::SetDtmfPlayerAmplitude(float amplitude)
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        DeviceConfigurator(lc).SetDtmfPlayerAmplitude(amplitude);
}

QString PhoneConfiguratorPrivate::GetRingFile() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    return lc ? DeviceConfigurator(lc).GetRingFile() : QString();
}

QString PhoneConfiguratorPrivate::GetRingbackFile() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    return lc ? DeviceConfigurator(lc).GetRingbackFile() : QString();
}

QString PhoneConfiguratorPrivate::GetPlayFile() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    return lc ? DeviceConfigurator(lc).GetPlayFile() : QString();
}

void PhoneConfiguratorPrivate::SetRingFile(const QString &path)
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        DeviceConfigurator(lc).SetRingFile(path);
}

void PhoneConfiguratorPrivate::SetRingbackFile(const QString &path)
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        DeviceConfigurator(lc).SetRingbackFile(path);
}

void PhoneConfiguratorPrivate::SetPlayFile(const QString &path)
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        DeviceConfigurator(lc).SetPlayFile(path);
}

void PhoneConfiguratorPrivate::SetNoiseSuppressionMode(Zadedodev::NoiseSuppressionMode mode)
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        DeviceConfigurator(lc).SetNoiseSuppressionMode(mode);
}

Zadedodev::NoiseSuppressionMode PhoneConfiguratorPrivate::GetNoiseSuppressionMode() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    // With no core the mode reads as off, whatever was last set.
    return lc ? DeviceConfigurator(lc).GetNoiseSuppressionMode() : Zadedodev::NoiseSuppressionOff;
}

// Echo cancellation is the user's choice, kept apart from the echo-canceller
// slot, which the noise suppressor may occupy.
bool PhoneConfiguratorPrivate::systemEchoCancellationEnabled() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    // false with no core.
    return lc && ZelSdk::echoCancellationEnabled(lc);
}

void PhoneConfiguratorPrivate::enableSystemEchoCancellation(bool enabled)
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        ZelSdk::enableEchoCancellation(lc, enabled);
    // Emitted in every case with the state read back, so listeners see the real state even when
    // the request had no effect.
    emit m_facade->systemEchoCancellationChanged(systemEchoCancellationEnabled());
}

bool PhoneConfiguratorPrivate::microphoneIsMuted() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    // Muted means the core's microphone is disabled; with no core it reads as not muted.
    return lc && !linphone_core_mic_enabled(lc);
}

void PhoneConfiguratorPrivate::muteMicrophone(bool muted)
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        linphone_core_enable_mic(lc, !muted);
    // Emitted in every case with the state read back, as for echo cancellation.
    emit m_facade->microphoneMuteChanged(microphoneIsMuted());
}

PhoneContainers::CodecPriorityContainer PhoneConfiguratorPrivate::GetCodecList() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    // An empty container with no core.
    return lc ? CodecSorter(lc).GetCodecList() : PhoneContainers::CodecPriorityContainer();
}

void PhoneConfiguratorPrivate::ResortAudioCodecs(
    const PhoneContainers::CodecPriorityContainer &priorities) const
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        CodecSorter(lc).ResortAudioCodecs(priorities);
}

bool PhoneConfiguratorPrivate::GetCodecEnabled(const QString &mimeType) const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    return lc && CodecSorter(lc).GetCodecEnabled(mimeType);
}

void PhoneConfiguratorPrivate::EnableCodec(const QString &mimeType, bool enabled) const
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        CodecSorter(lc).EnableCodec(mimeType, enabled);
}

void PhoneConfiguratorPrivate::SetRecordDirectory(const QString &folder) const
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        DeviceConfigurator(lc).SetRecordDirectory(folder);
}

void PhoneConfiguratorPrivate::EnableRecording(bool enabled, bool mixed) const
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        DeviceConfigurator(lc).EnableRecording(enabled, mixed);
}

void PhoneConfiguratorPrivate::EnableVideo(bool enabled) const
{
    // Both flags of DeviceConfigurator::EnableVideo take the same value.
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        DeviceConfigurator(lc).EnableVideo(enabled, enabled);
}

bool PhoneConfiguratorPrivate::VideoEnabled() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    return lc && DeviceConfigurator(lc).GetVideoEnabled();
}

QStringList PhoneConfiguratorPrivate::GetVideoCaptureDevices() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    if (!lc)
        return {};
    QStringList devices = DeviceConfigurator(lc).GetVideoCaptureDevices();
    // indexOf with a regular expression needs the whole entry to match, which the pattern's .*
    // ends allow. Only the first matching entry is removed, e.g. ["Cam A", "Static picture"] gives
    // ["Cam A"].
    const qsizetype dummy = devices.indexOf(staticPicturePattern());
    if (dummy >= 0)
        devices.removeAt(dummy);
    return devices;
}

QString PhoneConfiguratorPrivate::GetCurrentVideoCaptureDevice() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    return lc ? DeviceConfigurator(lc).GetCurrentVideoCaptureDevice() : QString();
}

bool PhoneConfiguratorPrivate::SetVideoCaptureDevice(QString name)
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    return lc && DeviceConfigurator(lc).SetVideoCaptureDevice(name);
}

QString PhoneConfiguratorPrivate::GetVideoCaptureDummyDeviceName() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    if (!lc)
        return {};
    // Reads the unfiltered list, since GetVideoCaptureDevices hides the very entry sought; empty
    // when none matches.
    const QStringList devices = DeviceConfigurator(lc).GetVideoCaptureDevices();
    const qsizetype dummy = devices.indexOf(staticPicturePattern());
    return dummy >= 0 ? devices.at(dummy) : QString();
}

bool PhoneConfiguratorPrivate::SetVideoCaptureDummyDevice()
{
    const QString dummy = GetVideoCaptureDummyDeviceName();
    // An empty name stops here with false; otherwise SetVideoCaptureDevice fetches the core again.
    return !dummy.isEmpty() && SetVideoCaptureDevice(dummy);
}

void PhoneConfiguratorPrivate::EnableSelfView(bool enabled)
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        DeviceConfigurator(lc).EnableSelfView(enabled);
}

void PhoneConfiguratorPrivate::EnableVideoPreview(bool enabled, unsigned long windowId) const
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        DeviceConfigurator(lc).EnableVideoPreview(enabled, windowId);
}

bool PhoneConfiguratorPrivate::GetVideoPreviewEnabled() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    return lc && DeviceConfigurator(lc).GetVideoPreviewEnabled();
}

void PhoneConfiguratorPrivate::SetVideoPolicy(bool automaticallyAccept, bool automaticallyInitiate)
{
    if (LinphoneCore *lc = core(Q_FUNC_INFO))
        DeviceConfigurator(lc).SetVideoPolicy(automaticallyAccept, automaticallyInitiate);
}

QStringList PhoneConfiguratorPrivate::GetSupportedVideoSizes() const
{
    QStringList texts;
    LinphoneCore *lc = core(Q_FUNC_INFO);
    if (!lc)
        return texts;
    DeviceConfigurator::MSVideoSizeList sizes;
    // Filled through the out parameter; each size becomes text such as "640x480", kept in the
    // order returned.
    DeviceConfigurator(lc).GetSupportedVideoSizes(sizes);
    for (const MSVideoSize &size : std::as_const(sizes))
        texts.append(videoSizeText(size.width, size.height));
    return texts;
}

QString PhoneConfiguratorPrivate::GetPreferedVideoSize() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    if (!lc)
        return {};
    const MSVideoSize size = DeviceConfigurator(lc).GetPreferedVideoSize();
    // A zero width or height means no preference and gives an empty string, e.g. 0 by 480 gives
    // "".
    return size.width == 0 || size.height == 0 ? QString() : videoSizeText(size.width, size.height);
}

QSize PhoneConfiguratorPrivate::GetPreferedVideoSizeRaw() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    // Unlike the text form, this falls back to kFallbackVideoSize both with no core and with no
    // preference.
    if (!lc)
        return kFallbackVideoSize;
    const MSVideoSize size = DeviceConfigurator(lc).GetPreferedVideoSize();
    return size.width == 0 || size.height == 0 ? kFallbackVideoSize : QSize(size.width, size.height);
}

void PhoneConfiguratorPrivate::SetPreferedVideoSize(QString size)
{
    // Accepts only digits, x or X, then digits, e.g. "1280x720" or "1280X720"; spaces, signs or
    // other separators fail.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)[xX](\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(size);
    // Bad text is dropped before the core is asked for, so nothing is logged for it.
    if (!match.hasMatch())
        return;
    LinphoneCore *lc = core(Q_FUNC_INFO);
    if (!lc)
        return;
    // Out of the int range reads 0, which the library takes as no preference.
    const MSVideoSize wanted {match.captured(1).toInt(), match.captured(2).toInt()};
    // E.g. "1280x720" gives {1280, 720}.
    DeviceConfigurator(lc).SetPreferedVideoSize(wanted);
}

void PhoneConfiguratorPrivate::SetTransport(const Transport &transport)
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    if (!lc)
        return;
    // IPv6 is applied first, so it takes effect even when the ports are rejected below.
    linphone_core_enable_ipv6(lc, !transport.ipv6Disabled());
    // The library hands back a new reference, released on every path below.
    LinphoneTransports *transports = linphone_core_get_transports(lc);
    // The same log line covers invalid ports.
    if (!transports || !transport.portsValid()) {
        qCDebug(lcEngine).noquote() << Q_FUNC_INFO << " no transport returned";
        if (transports)
            linphone_transports_unref(transports);
        return;
    }
    // "Random" as a port no other socket holds (UnsharedUdpPort says why),
    // still read back as "random".
    const int udpPort = UnsharedUdpPort::forSipSocket(transport.port(Transport::UDP));
    // E.g. a random request answered with 5062 stores 5062, while a fixed 5060 returned as 5060
    // stores 0, so later reads show that port as set.
    m_drawnUdpPort = udpPort != transport.port(Transport::UDP) ? udpPort : 0;
    linphone_transports_set_udp_port(transports, udpPort);
    linphone_transports_set_tcp_port(transports, transport.port(Transport::TCP));
    linphone_transports_set_tls_port(transports, transport.port(Transport::TLS));
    // The edited transports take effect only when handed back to the core.
    linphone_core_set_transports(lc, transports);
    linphone_transports_unref(transports);
}

Transport PhoneConfiguratorPrivate::GetTransport() const
{
    Transport transport;
    LinphoneCore *lc = core(Q_FUNC_INFO);
    if (!lc)
        return transport;
    if (LinphoneTransports *transports = linphone_core_get_transports(lc)) {
        const int udpPort = linphone_transports_get_udp_port(transports);
        // The udpPort > 0 test keeps a port of 0 from matching m_drawnUdpPort's 0 and being
        // reported as random.
        transport.setPort(Transport::UDP,
                          udpPort > 0 && udpPort == m_drawnUdpPort ? LC_SIP_TRANSPORT_RANDOM : udpPort);
        transport.setPort(Transport::TCP, linphone_transports_get_tcp_port(transports));
        transport.setPort(Transport::TLS, linphone_transports_get_tls_port(transports));
        linphone_transports_unref(transports);
    }
    // IPv6 is read even when the transports could not be fetched.
    transport.disableIPv6(!linphone_core_ipv6_enabled(lc));
    return transport;
}

void PhoneConfiguratorPrivate::SetIceEnabled(bool enabled)
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    // A null core or policy returns early, so the core is never given a null policy.
    LinphoneNatPolicy *policy = natPolicyOf(lc, Q_FUNC_INFO);
    if (!policy)
        return;
    linphone_nat_policy_enable_ice(policy, enabled);
    linphone_core_set_nat_policy(lc, policy);
}

bool PhoneConfiguratorPrivate::GetIceEnabled() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    LinphoneNatPolicy *policy = natPolicyOf(lc, Q_FUNC_INFO);
    // false when there is no core or no policy.
    return policy && linphone_nat_policy_ice_enabled(policy);
}

void PhoneConfiguratorPrivate::SetStunEnabled(bool enabled)
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    LinphoneNatPolicy *policy = natPolicyOf(lc, Q_FUNC_INFO);
    if (!policy)
        return;
    linphone_nat_policy_enable_stun(policy, enabled);
    linphone_core_set_nat_policy(lc, policy);
}

bool PhoneConfiguratorPrivate::GetStunEnabled() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    LinphoneNatPolicy *policy = natPolicyOf(lc, Q_FUNC_INFO);
    return policy && linphone_nat_policy_stun_enabled(policy);
}

void PhoneConfiguratorPrivate::SetStunServer(const QString &server)
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    LinphoneNatPolicy *policy = natPolicyOf(lc, Q_FUNC_INFO);
    if (!policy)
        return;
    // The temporary UTF-8 buffer lives until the end of the statement, long enough for the call.
    linphone_nat_policy_set_stun_server(policy, server.toUtf8().constData());
    linphone_core_set_nat_policy(lc, policy);
}

QString PhoneConfiguratorPrivate::GetStunServer() const
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    LinphoneNatPolicy *policy = natPolicyOf(lc, Q_FUNC_INFO);
    const char *server = policy ? linphone_nat_policy_get_stun_server(policy) : nullptr;
    // A policy with no server, or no policy at all, reads as an empty string.
    return server ? QString::fromUtf8(server) : QString();
}
