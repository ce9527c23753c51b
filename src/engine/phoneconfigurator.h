#pragma once

#include "audiodevices.h"
#include "noisesuppressionmode.h"
#include "phonecontainers.h"
#include "transport.h"

#include <QObject>
#include <QSize>
#include <QStringList>

class PhoneConfiguratorPrivate;

// The engine's one entry for media and network settings: sound devices and
// levels, ring files, noise suppression, echo cancellation, microphone mute,
// codecs, video, SIP transports, ICE and STUN, and the SIP library's log
// files. It adds to its private part the two lists of sound devices that put
// a "Same as System" entry first and follow the system's default devices.
class PhoneConfigurator : public QObject
{
    Q_OBJECT
public:
    // Takes ownership of the private part.
    explicit PhoneConfigurator(PhoneConfiguratorPrivate *d);
    ~PhoneConfigurator() override;

    // Once, right after the SIP core exists.
    void defaultConfig();

    void ReloadSoundDevices();
    QStringList GetAudioCaptureDevices() const;
    QString GetCurrentAudioCaptureDevice() const;
    bool SetAudioCaptureDevice(QString name);
    QStringList GetAudioPlayDevices() const;
    QString GetCurrentAudioPlayDevice() const;
    bool SetAudioPlayDevice(QString name);
    QString GetCurrentAudioRingerDevice() const;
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
    // From the next call on; a running call keeps its audio as it is.
    void SetNoiseSuppressionMode(Zadedodev::NoiseSuppressionMode mode);
    Zadedodev::NoiseSuppressionMode GetNoiseSuppressionMode() const;

    bool systemEchoCancellationEnabled() const;
    bool microphoneIsMuted() const;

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
    bool SetVideoCaptureDummyDevice();
    bool SetVideoCaptureDeviceForCurentCall(QString name);
    bool SetVideoCaptureDummyDeviceForCurentCall();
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

    // The SIP library's log files in folder, with the library's level mask
    // (0: off) and the number of newest files kept. Needs no core.
    void SetLogging(const QString &folder, int mask, int filesCount);
    int GetLoggingMask() const;

    // Present for other platforms; nothing to do here.
    void SetRingtonEnabled(bool) { }
    bool GetRingtonEnabled() const { return true; }
    void SetIncomingCallWithNotification(bool) { }
    bool GetIncomingCallWithNotificationEnabled() const { return false; }
    void ResetMissedCallCount() { }
    int GetMissedCallCount() const { return 0; }

signals:
    void systemEchoCancellationChanged(bool inOnOff);
    void microphoneMuteChanged(bool inOnOff);

public slots:
    void enableSystemEchoCancellation(bool inOnOff);
    void muteMicrophone(bool inOnOff);

private:
    PhoneConfiguratorPrivate *d;
    AudioDevices m_captureDevices {AudioDevices::Input};
    AudioDevices m_playDevices {AudioDevices::Output};
};
