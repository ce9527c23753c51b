#pragma once

#include "noisesuppressionmode.h"
#include "phonecontainers.h"
#include "transport.h"

#include <QSize>
#include <QStringList>

class ICoreGetter;
class PhoneConfigurator;
typedef struct _LinphoneCore LinphoneCore;

// The work behind PhoneConfigurator. It never keeps the SIP core: each
// operation asks the core getter anew and, for device and codec requests,
// builds a DeviceConfigurator or CodecSorter over it for that one call.
class PhoneConfiguratorPrivate
{
public:
    PhoneConfiguratorPrivate(PhoneConfigurator *facade, ICoreGetter *coreGetter);
    ~PhoneConfiguratorPrivate();

    PhoneConfiguratorPrivate(const PhoneConfiguratorPrivate &) = delete;
    PhoneConfiguratorPrivate &operator=(const PhoneConfiguratorPrivate &) = delete;

    // The facade that sends the signals; it binds itself when it takes this part.
    void setFacade(PhoneConfigurator *facade) { m_facade = facade; }

    void defaultConfig();

    void ReloadSoundDevices();
    QStringList GetAudioCaptureDevices() const;
    QStringList GetAudioPlayDevices() const;
    QString GetCurrentAudioCaptureDevice() const;
    QString GetCurrentAudioPlayDevice() const;
    QString GetCurrentAudioRingerDevice() const;
    bool SetAudioCaptureDevice(QString name);
    bool SetAudioPlayDevice(QString name);
    bool SetAudioRingerDevice(QString name);

    int GetPlayLevel() const;
    int GetRingLevel() const;
    int GetRecLevel() const;
    void SetPlayLevel(int level);
    void SetRingLevel(int level);
    void SetRecLevel(int level);
    float GetMicGainDb() const;
    void SetMicGainDb(float gain);
    float GetDtmfPlayerAmplitude() const;
    void SetDtmfPlayerAmplitude(float amplitude);
    QString GetRingFile() const;
    QString GetRingbackFile() const;
    QString GetPlayFile() const;
    void SetRingFile(const QString &path);
    void SetRingbackFile(const QString &path);
    void SetPlayFile(const QString &path);
    void SetNoiseSuppressionMode(Zadedodev::NoiseSuppressionMode mode);
    Zadedodev::NoiseSuppressionMode GetNoiseSuppressionMode() const;

    bool systemEchoCancellationEnabled() const;
    void enableSystemEchoCancellation(bool enabled);
    bool microphoneIsMuted() const;
    void muteMicrophone(bool muted);

    PhoneContainers::CodecPriorityContainer GetCodecList() const;
    void ResortAudioCodecs(const PhoneContainers::CodecPriorityContainer &priorities) const;
    bool GetCodecEnabled(const QString &mimeType) const;
    void EnableCodec(const QString &mimeType, bool enabled) const;
    void SetRecordDirectory(const QString &folder) const;
    void EnableRecording(bool enabled, bool mixed) const;

    void EnableVideo(bool enabled) const;
    bool VideoEnabled() const;
    QStringList GetVideoCaptureDevices() const;
    QString GetCurrentVideoCaptureDevice() const;
    bool SetVideoCaptureDevice(QString name);
    QString GetVideoCaptureDummyDeviceName() const;
    bool SetVideoCaptureDummyDevice();
    void EnableSelfView(bool enabled);
    void EnableVideoPreview(bool enabled, unsigned long windowId) const;
    bool GetVideoPreviewEnabled() const;
    void SetVideoPolicy(bool automaticallyAccept, bool automaticallyInitiate);
    QStringList GetSupportedVideoSizes() const;
    QString GetPreferedVideoSize() const;
    QSize GetPreferedVideoSizeRaw() const;
    void SetPreferedVideoSize(QString size);

    void SetTransport(const Transport &transport);
    Transport GetTransport() const;
    void SetIceEnabled(bool enabled);
    bool GetIceEnabled() const;
    void SetStunEnabled(bool enabled);
    bool GetStunEnabled() const;
    void SetStunServer(const QString &server);
    QString GetStunServer() const;

    void SetBackgroundRunning(bool) { }
    bool GetBackgroundRunning() const { return false; }

private:
    // The core, or null after logging `function` as not initialised.
    LinphoneCore *core(const char *function) const;

    PhoneConfigurator *m_facade;
    ICoreGetter *m_coreGetter;
};
