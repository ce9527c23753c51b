/*
 * Maps the engine's sound and video settings onto single calls of the SIP core, keeping only a
 * borrowed core pointer that Initialize sets and Deinitialize clears. Every public method first
 * checks that pointer through initialized, which logs the calling function when it is null, and
 * then answers an empty string or list, zero, false or Off. Device selection goes through
 * SelectApproximateDevice, so callers may pass part of a name. Lists the library hands over are
 * released after their contents are converted to Qt types.
 */
#include "deviceconfigurator.h"

#include "enginelog.h"
#include "sdk/noisesuppression.h"

#include <linphone/core.h>

namespace {

// The DTMF amplitude lives in the core's configuration under this section and key rather than
// behind a dedicated setter; when the key is absent the getter answers 0.1.
constexpr char kSoundSection[] = "sound";
constexpr char kDtmfAmplitudeKey[] = "dtmf_player_amp";
constexpr float kDefaultDtmfAmplitude = 0.1f;

// Converts a library UTF-8 string to QString; a null pointer gives a null QString.
QString fromLibrary(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// Lists the ids of every extended audio device that has the given capability, so one device can
// appear in both the record and the play list. The list and each device come with a reference held
// by the caller, so both are released after the ids are copied.
QStringList audioDevices(LinphoneCore *core, LinphoneAudioDeviceCapabilities capability)
{
    QStringList names;
    bctbx_list_t *devices = linphone_core_get_extended_audio_devices(core);
    for (const bctbx_list_t *node = devices; node; node = bctbx_list_next(node)) {
        auto *device = static_cast<LinphoneAudioDevice *>(bctbx_list_get_data(node));
        if (linphone_audio_device_has_capability(device, capability))
            names.append(fromLibrary(linphone_audio_device_get_id(device)));
    }
    bctbx_list_free_with_data(devices, reinterpret_cast<bctbx_list_free_func>(linphone_audio_device_unref));
    return names;
}

// The integer levels the settings screen offers have no successor in the
// library's newer interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
int playLevel(LinphoneCore *core)
{
    return linphone_core_get_play_level(core);
}
int ringLevel(LinphoneCore *core)
{
    return linphone_core_get_ring_level(core);
}
int recLevel(LinphoneCore *core)
{
    return linphone_core_get_rec_level(core);
}
void setPlayLevel(LinphoneCore *core, int level)
{
    linphone_core_set_play_level(core, level);
}
void setRingLevel(LinphoneCore *core, int level)
{
    linphone_core_set_ring_level(core, level);
}
void setRecLevel(LinphoneCore *core, int level)
{
    linphone_core_set_rec_level(core, level);
}
#pragma GCC diagnostic pop

} // namespace

// The core is borrowed: nothing here creates or destroys it.
DeviceConfigurator::DeviceConfigurator(LinphoneCore *core)
    : m_core(core)
{ }

DeviceConfigurator::~DeviceConfigurator()
{
    // Only forgets the core pointer; the core itself is left alone.
    Deinitialize();
}

// Logs the caller's signature when no core is set, so a call made before Initialize or after
// Deinitialize shows up in the engine log; callers use the result to fall back to a neutral
// answer.
bool DeviceConfigurator::initialized(const char *function) const
{
    if (!m_core)
        qCDebug(lcEngine).noquote() << function << "Not initialized!";
    return m_core != nullptr;
}

void DeviceConfigurator::ReloadSoundDevices()
{
    // Asks the core to rescan its sound devices, so the device lists, which query the core on each
    // call, can show new hardware.
    if (initialized(Q_FUNC_INFO))
        linphone_core_reload_sound_devices(m_core);
}

QStringList DeviceConfigurator::GetAudioCaptureDevices() const
{
    return initialized(Q_FUNC_INFO) ? audioDevices(m_core, LinphoneAudioDeviceCapabilityRecord)
                                    : QStringList();
}

QStringList DeviceConfigurator::GetAudioPlayDevices() const
{
    return initialized(Q_FUNC_INFO) ? audioDevices(m_core, LinphoneAudioDeviceCapabilityPlay) : QStringList();
}

QString DeviceConfigurator::GetCurrentAudioCaptureDevice() const
{
    return initialized(Q_FUNC_INFO) ? fromLibrary(linphone_core_get_capture_device(m_core)) : QString();
}

QString DeviceConfigurator::GetCurrentAudioPlayDevice() const
{
    return initialized(Q_FUNC_INFO) ? fromLibrary(linphone_core_get_playback_device(m_core)) : QString();
}

QString DeviceConfigurator::GetCurrentAudioRingerDevice() const
{
    return initialized(Q_FUNC_INFO) ? fromLibrary(linphone_core_get_ringer_device(m_core)) : QString();
}

bool DeviceConfigurator::SetAudioCaptureDevice(QString name)
{
    if (!initialized(Q_FUNC_INFO))
        return false;
    // Resolves a partial name against the current capture list first: a name such as "usb" selects
    // the first capture id containing it in any case, and no match returns false without touching
    // the core.
    const QString device = SelectApproximateDevice(GetAudioCaptureDevices(), name);
    if (device.isEmpty())
        return false;
    // The library returns 0 on success, so any other status becomes false.
    return linphone_core_set_capture_device(m_core, device.toUtf8().constData()) == 0;
}

bool DeviceConfigurator::SetAudioPlayDevice(QString name)
{
    if (!initialized(Q_FUNC_INFO))
        return false;
    const QString device = SelectApproximateDevice(GetAudioPlayDevices(), name);
    if (device.isEmpty()) {
        qCDebug(lcEngine) << Q_FUNC_INFO << "audio playback device" << name << "not found";
        return false;
    }
    if (linphone_core_set_playback_device(m_core, device.toUtf8().constData()) != 0) {
        qCDebug(lcEngine) << Q_FUNC_INFO << "failed to set audio playback device" << device;
        return false;
    }
    return true;
}

bool DeviceConfigurator::SetAudioRingerDevice(QString name)
{
    if (!initialized(Q_FUNC_INFO))
        return false;
    // The ringer is chosen among playback devices, so it can be set to a different playback device
    // than the one calls use.
    const QString device = SelectApproximateDevice(GetAudioPlayDevices(), name);
    if (device.isEmpty()) {
        qCDebug(lcEngine) << Q_FUNC_INFO << "ringer device" << name << "not found";
        return false;
    }
    qCDebug(lcEngine) << Q_FUNC_INFO << "setting ringer device to" << device;
    if (linphone_core_set_ringer_device(m_core, device.toUtf8().constData()) != 0) {
        qCDebug(lcEngine) << Q_FUNC_INFO << "failed to set ringer device" << device;
        return false;
    }
    return true;
}

QString DeviceConfigurator::SelectApproximateDevice(QList<QString> devices, QString name) const
{
    // Scans in list order, so when several ids contain the name the earliest wins; an empty name
    // matches the first device, since every string contains the empty string.
    for (const QString &device : std::as_const(devices)) {
        if (device.contains(name, Qt::CaseInsensitive))
            return device;
    }
    return {};
}

int DeviceConfigurator::GetPlayLevel() const
{
    // Level getters answer 0 without a core, which cannot be told apart from a real level of 0.
    return initialized(Q_FUNC_INFO) ? playLevel(m_core) : 0;
}

int DeviceConfigurator::GetRingLevel() const
{
    return initialized(Q_FUNC_INFO) ? ringLevel(m_core) : 0;
}

int DeviceConfigurator::GetRecLevel() const
{
    return initialized(Q_FUNC_INFO) ? recLevel(m_core) : 0;
}

void DeviceConfigurator::SetPlayLevel(int level)
{
    if (initialized(Q_FUNC_INFO))
        setPlayLevel(m_core, level);
}

void DeviceConfigurator::SetRingLevel(int level)
{
    if (initialized(Q_FUNC_INFO))
        setRingLevel(m_core, level);
}

void DeviceConfigurator::SetRecLevel(int level)
{
    if (initialized(Q_FUNC_INFO))
        setRecLevel(m_core, level);
}

float DeviceConfigurator::GetPlaybackGainDb() const
{
    // Gains are in decibels; without a core the answer is 0 dB.
    return initialized(Q_FUNC_INFO) ? linphone_core_get_playback_gain_db(m_core) : 0.0f;
}

float DeviceConfigurator::GetMicGainDb() const
{
    return initialized(Q_FUNC_INFO) ? linphone_core_get_mic_gain_db(m_core) : 0.0f;
}

void DeviceConfigurator::SetPlaybackGainDb(float gain)
{
    if (initialized(Q_FUNC_INFO))
        linphone_core_set_playback_gain_db(m_core, gain);
}

void DeviceConfigurator::SetMicGainDb(float gain)
{
    if (initialized(Q_FUNC_INFO))
        linphone_core_set_mic_gain_db(m_core, gain);
}

float DeviceConfigurator::GetDtmfPlayerAmplitude() const
{
    if (!initialized(Q_FUNC_INFO))
        return 0.0f;
    // Read from the core's configuration on each call, so a value set through
    // SetDtmfPlayerAmplitude is seen at once; an absent key gives the default 0.1.
    return linphone_config_get_float(linphone_core_get_config(m_core), kSoundSection, kDtmfAmplitudeKey,
                                     kDefaultDtmfAmplitude);
}

void DeviceConfigurator::SetDtmfPlayerAmplitude(float amplitude)
{
    if (initialized(Q_FUNC_INFO))
        linphone_config_set_float(linphone_core_get_config(m_core), kSoundSection, kDtmfAmplitudeKey,
                                  amplitude);
}

Zadedodev::NoiseSuppressionMode DeviceConfigurator::GetNoiseSuppressionMode() const
{
    if (!initialized(Q_FUNC_INFO))
        return Zadedodev::NoiseSuppressionOff;
    // The core answers a plain int; any value outside Off to Strong, e.g. a negative number, is
    // reported as Off instead of being cast to a value with no enumerator.
    const int mode = linphone_core_get_audio_noise_suppression(m_core);
    if (mode < Zadedodev::NoiseSuppressionOff || mode > Zadedodev::NoiseSuppressionStrong)
        return Zadedodev::NoiseSuppressionOff;
    return static_cast<Zadedodev::NoiseSuppressionMode>(mode);
}

void DeviceConfigurator::SetNoiseSuppressionMode(Zadedodev::NoiseSuppressionMode mode)
{
    if (initialized(Q_FUNC_INFO))
        linphone_core_set_audio_noise_suppression(m_core, mode);
}

QString DeviceConfigurator::GetRingFile() const
{
    // File getters answer a null string both without a core and when the core has no file set.
    return initialized(Q_FUNC_INFO) ? fromLibrary(linphone_core_get_ring(m_core)) : QString();
}

QString DeviceConfigurator::GetRingbackFile() const
{
    return initialized(Q_FUNC_INFO) ? fromLibrary(linphone_core_get_ringback(m_core)) : QString();
}

QString DeviceConfigurator::GetPlayFile() const
{
    return initialized(Q_FUNC_INFO) ? fromLibrary(linphone_core_get_play_file(m_core)) : QString();
}

void DeviceConfigurator::SetRingFile(const QString &path)
{
    if (initialized(Q_FUNC_INFO))
        linphone_core_set_ring(m_core, path.toLatin1().constData());
}

void DeviceConfigurator::SetRingbackFile(const QString &path)
{
    if (initialized(Q_FUNC_INFO))
        linphone_core_set_ringback(m_core, path.toLatin1().constData());
}

void DeviceConfigurator::SetPlayFile(const QString &path)
{
    if (initialized(Q_FUNC_INFO))
        linphone_core_set_play_file(m_core, path.toLatin1().constData());
}

void DeviceConfigurator::SetRecordDirectory(const QString &) const { }

void DeviceConfigurator::EnableRecording(bool, bool) const { }

void DeviceConfigurator::EnableSoundLogging(bool) const { }

void DeviceConfigurator::EnableVideo(bool capture, bool display)
{
    if (!initialized(Q_FUNC_INFO))
        return;
    // Capture and display are set separately, so any of the four combinations can be requested.
    linphone_core_enable_video_capture(m_core, capture);
    linphone_core_enable_video_display(m_core, display);
}

bool DeviceConfigurator::GetVideoEnabled() const
{
    return initialized(Q_FUNC_INFO) && linphone_core_video_enabled(m_core);
}

QStringList DeviceConfigurator::GetVideoCaptureDevices() const
{
    QStringList names;
    if (!initialized(Q_FUNC_INFO))
        return names;
    // Each entry is a string handed over with the list, so strings and list are freed together
    // with bctbx_free after copying.
    bctbx_list_t *devices = linphone_core_get_video_devices_list(m_core);
    for (const bctbx_list_t *node = devices; node; node = bctbx_list_next(node))
        names.append(fromLibrary(static_cast<const char *>(bctbx_list_get_data(node))));
    bctbx_list_free_with_data(devices, bctbx_free);
    return names;
}

QString DeviceConfigurator::GetCurrentVideoCaptureDevice() const
{
    return initialized(Q_FUNC_INFO) ? fromLibrary(linphone_core_get_video_device(m_core)) : QString();
}

bool DeviceConfigurator::SetVideoCaptureDevice(QString name)
{
    if (!initialized(Q_FUNC_INFO))
        return false;
    // Same partial, case-insensitive matching as for audio devices, against a freshly read camera
    // list; false when nothing matches or the core refuses the id.
    const QString device = SelectApproximateDevice(GetVideoCaptureDevices(), name);
    return !device.isEmpty() && linphone_core_set_video_device(m_core, device.toUtf8().constData()) == 0;
}

bool DeviceConfigurator::GetSupportedVideoSizes(MSVideoSizeList &sizes) const
{
    if (!initialized(Q_FUNC_INFO))
        return false;
    // The list ends with its last node: no end marker is needed.
    const bctbx_list_t *definitions =
        linphone_factory_get_supported_video_definitions(linphone_factory_get());
    for (const bctbx_list_t *node = definitions; node; node = bctbx_list_next(node)) {
        auto *definition = static_cast<LinphoneVideoDefinition *>(bctbx_list_get_data(node));
        const MSVideoSize size {int(linphone_video_definition_get_width(definition)),
                                int(linphone_video_definition_get_height(definition))};
        // Kept sizes are appended after whatever `sizes` already holds, since the list is not
        // cleared first.
        if (size.width == 0 || size.height == 0 || size.width == 360 || size.height == 480)
            continue;
        sizes.append(size);
    }
    // True whenever a core is set, even if no definition was kept.
    return true;
}

MSVideoSize DeviceConfigurator::GetPreferedVideoSize() const
{
    if (!initialized(Q_FUNC_INFO))
        return {0, 0};
    const LinphoneVideoDefinition *definition = linphone_core_get_preferred_video_definition(m_core);
    // A core without a preferred definition gives 0 by 0, the same answer as no core.
    if (!definition)
        return {0, 0};
    return {int(linphone_video_definition_get_width(definition)),
            int(linphone_video_definition_get_height(definition))};
}

void DeviceConfigurator::SetPreferedVideoSize(MSVideoSize size) const
{
    if (!initialized(Q_FUNC_INFO))
        return;
    // Builds a definition from the size through the factory; the core takes its own reference, so
    // this one is released right after.
    LinphoneVideoDefinition *definition = linphone_factory_create_video_definition(
        linphone_factory_get(), unsigned(size.width), unsigned(size.height));
    linphone_core_set_preferred_video_definition(m_core, definition);
    linphone_video_definition_unref(definition);
}

void DeviceConfigurator::EnableSelfView(bool enabled)
{
    if (initialized(Q_FUNC_INFO))
        linphone_core_enable_self_view(m_core, enabled);
}

void DeviceConfigurator::SetVideoPolicy(bool automaticallyAccept, bool automaticallyInitiate)
{
    if (!initialized(Q_FUNC_INFO))
        return;
    // The policy object is filled before it is handed to the core, then released the same way as
    // the video definition above.
    LinphoneVideoActivationPolicy *policy =
        linphone_factory_create_video_activation_policy(linphone_factory_get());
    linphone_video_activation_policy_set_automatically_accept(policy, automaticallyAccept);
    linphone_video_activation_policy_set_automatically_initiate(policy, automaticallyInitiate);
    linphone_core_set_video_activation_policy(m_core, policy);
    linphone_video_activation_policy_unref(policy);
}

void DeviceConfigurator::EnableVideoPreview(bool enabled, unsigned long windowId) const
{
    if (!initialized(Q_FUNC_INFO))
        return;
    // The window is set before preview is switched on so that enabling it already has its target;
    // windowId is a native handle reinterpreted as a pointer, and 0 becomes null.
    linphone_core_set_native_preview_window_id(m_core, reinterpret_cast<void *>(windowId));
    linphone_core_enable_video_preview(m_core, enabled);
}

bool DeviceConfigurator::GetVideoPreviewEnabled() const
{
    return initialized(Q_FUNC_INFO) && linphone_core_video_preview_enabled(m_core);
}
