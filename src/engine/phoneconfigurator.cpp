/*
 * Fronts PhoneConfiguratorPrivate, which it owns and binds to itself, and forwards the other calls
 * to it. For capture and playback it keeps two AudioDevices lists of its own. Device names are
 * read from the core into these lists. The current device is reported from a list when the user
 * chose that list's default entry, and from the core otherwise. A changed system default goes
 * straight to the core without touching the user's choice. defaultConfig configures the core,
 * wires and starts the lists and fills them; the audio device getters read only the lists, so they
 * depend on that call and on later ReloadSoundDevices calls.
 */
#include "phoneconfigurator.h"

#include "phoneconfiguratorprivate.h"

// Rebinding the facade makes the private part emit its signals through this object, whatever
// facade it was built with.
PhoneConfigurator::PhoneConfigurator(PhoneConfiguratorPrivate *d)
    : d(d)
{
    d->setFacade(this);
}

// The private part is owned here and deleted with this object, so nothing else may delete it.
PhoneConfigurator::~PhoneConfigurator()
{
    delete d;
}

void PhoneConfigurator::defaultConfig()
{
    // The core is configured before the lists are wired and filled, so they are filled from a core
    // that already has its defaults.
    d->defaultConfig();
    // A new system default reaches the SIP core directly; the lists keep their
    // contents and their notion of the user's choice.
    connect(&m_captureDevices, &AudioDevices::defaultDeviceChanged, this, [this](const QString &device) {
        // The core's devices are reloaded before the new default is selected, so the selection is
        // made against a refreshed list.
        d->ReloadSoundDevices();
        d->SetAudioCaptureDevice(device);
    });
    connect(&m_playDevices, &AudioDevices::defaultDeviceChanged, this, [this](const QString &device) {
        d->ReloadSoundDevices();
        d->SetAudioPlayDevice(device);
    });
    // The connections are made before init(), so any default change the lists report from here on
    // reaches the core; ReloadSoundDevices then fills both lists.
    m_captureDevices.init();
    m_playDevices.init();
    ReloadSoundDevices();
}

void PhoneConfigurator::ReloadSoundDevices()
{
    // Order matters: the core reloads first, then both lists copy the refreshed names from it;
    // reversed, the lists would get the core's previous device set.
    d->ReloadSoundDevices();
    m_captureDevices.setDevices(d->GetAudioCaptureDevices());
    m_playDevices.setDevices(d->GetAudioPlayDevices());
}

QStringList PhoneConfigurator::GetAudioCaptureDevices() const
{
    // Reads the list, not the core, so the result is as of the last ReloadSoundDevices and carries
    // the list's own entries.
    return m_captureDevices.devices();
}

QString PhoneConfigurator::GetCurrentAudioCaptureDevice() const
{
    // When the user picked the default entry, this reports that entry's description rather than
    // the concrete device the core is using; otherwise it asks the core.
    return m_captureDevices.currentDeviceIsDefault() ? m_captureDevices.defaultDeviceDescription()
                                                     : d->GetCurrentAudioCaptureDevice();
}

bool PhoneConfigurator::SetAudioCaptureDevice(QString name)
{
    // The list notes from name whether the user chose its default entry before the core gets name.
    // The result is the core's alone, so a refused device still leaves the list's note changed.
    m_captureDevices.setCurrentDeviceIsDefault(name);
    return d->SetAudioCaptureDevice(name);
}

QStringList PhoneConfigurator::GetAudioPlayDevices() const
{
    return m_playDevices.devices();
}

QString PhoneConfigurator::GetCurrentAudioPlayDevice() const
{
    return m_playDevices.currentDeviceIsDefault() ? m_playDevices.defaultDeviceDescription()
                                                  : d->GetCurrentAudioPlayDevice();
}

bool PhoneConfigurator::SetAudioPlayDevice(QString name)
{
    // As for capture; the private part also moves the ringer to this device.
    m_playDevices.setCurrentDeviceIsDefault(name);
    return d->SetAudioPlayDevice(name);
}

QString PhoneConfigurator::GetCurrentAudioRingerDevice() const
{
    // The ringer has no list here, so its current device always comes from the core.
    return d->GetCurrentAudioRingerDevice();
}

bool PhoneConfigurator::SetAudioRingerDevice(QString name)
{
    return d->SetAudioRingerDevice(name);
}

int PhoneConfigurator::GetPlayLevel() const
{
    return d->GetPlayLevel();
}
int PhoneConfigurator::GetRingLevel() const
{
    return d->GetRingLevel();
}
int PhoneConfigurator::GetRecLevel() const
{
    return d->GetRecLevel();
}
void PhoneConfigurator::SetPlayLevel(int level)
{
    d->SetPlayLevel(level);
}
void PhoneConfigurator::SetRingLevel(int level)
{
    d->SetRingLevel(level);
}
void PhoneConfigurator::SetRecLevel(int level)
{
    d->SetRecLevel(level);
}
float PhoneConfigurator::GetMicGainDb() const
{
    return d->GetMicGainDb();
}
void PhoneConfigurator::SetMicGainDb(float gain)
{
    d->SetMicGainDb(gain);
}
float PhoneConfigurator::GetDtmfPlayerAmplitude() const
{
    return d->GetDtmfPlayerAmplitude();
}
void PhoneConfigurator::SetDtmfPlayerAmplitude(float amplitude)
{
    d->SetDtmfPlayerAmplitude(amplitude);
}
QString PhoneConfigurator::GetRingFile() const
{
    return d->GetRingFile();
}
QString PhoneConfigurator::GetRingbackFile() const
{
    return d->GetRingbackFile();
}
QString PhoneConfigurator::GetPlayFile() const
{
    return d->GetPlayFile();
}
void PhoneConfigurator::SetRingFile(const QString &path)
{
    d->SetRingFile(path);
}
void PhoneConfigurator::SetRingbackFile(const QString &path)
{
    d->SetRingbackFile(path);
}
void PhoneConfigurator::SetPlayFile(const QString &path)
{
    d->SetPlayFile(path);
}
void PhoneConfigurator::SetNoiseSuppressionMode(Zadedodev::NoiseSuppressionMode mode)
{
    d->SetNoiseSuppressionMode(mode);
}
Zadedodev::NoiseSuppressionMode PhoneConfigurator::GetNoiseSuppressionMode() const
{
    return d->GetNoiseSuppressionMode();
}

bool PhoneConfigurator::systemEchoCancellationEnabled() const
{
    return d->systemEchoCancellationEnabled();
}
void PhoneConfigurator::enableSystemEchoCancellation(bool inOnOff)
{
    // The private part emits systemEchoCancellationChanged with the state it reads back
    // afterwards, also when there is no core.
    d->enableSystemEchoCancellation(inOnOff);
}
bool PhoneConfigurator::microphoneIsMuted() const
{
    return d->microphoneIsMuted();
}
void PhoneConfigurator::muteMicrophone(bool inOnOff)
{
    // The private part emits microphoneMuteChanged with the state it reads back, so a request
    // without a core reports not muted.
    d->muteMicrophone(inOnOff);
}

PhoneContainers::CodecPriorityContainer PhoneConfigurator::GetCodecList() const
{
    return d->GetCodecList();
}
void PhoneConfigurator::ResortAudioCodecs(const PhoneContainers::CodecPriorityContainer &priorities) const
{
    d->ResortAudioCodecs(priorities);
}
bool PhoneConfigurator::GetCodecEnabled(const QString &mimeType) const
{
    return d->GetCodecEnabled(mimeType);
}
void PhoneConfigurator::EnableCodec(const QString &mimeType, bool enabled) const
{
    d->EnableCodec(mimeType, enabled);
}
void PhoneConfigurator::SetRecordDirectory(const QString &folder) const
{
    d->SetRecordDirectory(folder);
}
void PhoneConfigurator::EnableRecording(bool enabled, bool mixed) const
{
    d->EnableRecording(enabled, mixed);
}

void PhoneConfigurator::EnableVideo(bool enabled) const
{
    d->EnableVideo(enabled);
}
bool PhoneConfigurator::VideoEnabled() const
{
    return d->VideoEnabled();
}
QStringList PhoneConfigurator::GetVideoCaptureDevices() const
{
    return d->GetVideoCaptureDevices();
}
QString PhoneConfigurator::GetCurrentVideoCaptureDevice() const
{
    return d->GetCurrentVideoCaptureDevice();
}
bool PhoneConfigurator::SetVideoCaptureDevice(QString name)
{
    return d->SetVideoCaptureDevice(name);
}
bool PhoneConfigurator::SetVideoCaptureDummyDevice()
{
    return d->SetVideoCaptureDummyDevice();
}
bool PhoneConfigurator::SetVideoCaptureDeviceForCurentCall(QString)
{
    return false;
}
bool PhoneConfigurator::SetVideoCaptureDummyDeviceForCurentCall()
{
    return false;
}
void PhoneConfigurator::EnableSelfView(bool enabled)
{
    d->EnableSelfView(enabled);
}
void PhoneConfigurator::EnableVideoPreview(bool enabled, unsigned long windowId) const
{
    d->EnableVideoPreview(enabled, windowId);
}
bool PhoneConfigurator::GetVideoPreviewEnabled() const
{
    return d->GetVideoPreviewEnabled();
}
void PhoneConfigurator::SetVideoPolicy(bool automaticallyAccept, bool automaticallyInitiate)
{
    d->SetVideoPolicy(automaticallyAccept, automaticallyInitiate);
}
QStringList PhoneConfigurator::GetSupportedVideoSizes() const
{
    return d->GetSupportedVideoSizes();
}
QString PhoneConfigurator::GetPreferedVideoSize() const
{
    return d->GetPreferedVideoSize();
}
QSize PhoneConfigurator::GetPreferedVideoSizeRaw() const
{
    return d->GetPreferedVideoSizeRaw();
}
void PhoneConfigurator::SetPreferedVideoSize(QString size)
{
    d->SetPreferedVideoSize(size);
}

void PhoneConfigurator::SetTransport(const Transport &transport)
{
    // Ports the private part rejects leave the core's transports as they were, though the IPv6
    // choice is still applied.
    d->SetTransport(transport);
}
Transport PhoneConfigurator::GetTransport() const
{
    // A UDP port the private part drew for a random request reads back as random.
    return d->GetTransport();
}
void PhoneConfigurator::SetIceEnabled(bool enabled)
{
    d->SetIceEnabled(enabled);
}
bool PhoneConfigurator::GetIceEnabled() const
{
    return d->GetIceEnabled();
}
void PhoneConfigurator::SetStunEnabled(bool enabled)
{
    d->SetStunEnabled(enabled);
}
bool PhoneConfigurator::GetStunEnabled() const
{
    return d->GetStunEnabled();
}
void PhoneConfigurator::SetStunServer(const QString &server)
{
    d->SetStunServer(server);
}
QString PhoneConfigurator::GetStunServer() const
{
    return d->GetStunServer();
}

void PhoneConfigurator::SetLogging(const QString &folder, int mask, int filesCount)
{
    d->SetLogging(folder, mask, filesCount);
}

int PhoneConfigurator::GetLoggingMask() const
{
    return d->GetLoggingMask();
}
