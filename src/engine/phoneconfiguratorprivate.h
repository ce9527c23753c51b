#pragma once

#include "noisesuppressionmode.h"
#include "phonecontainers.h"
#include "transport.h"

#include <QPointer>
#include <QSize>
#include <QStringList>

#include <cstdio>

class ICoreGetter;
class PhoneConfigurator;
class QTimer;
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

    // The SIP library's log files: one per opening in folder, named after
    // the local time, replaced by a new one once past 512 KiB, only the
    // newest filesCount "voip_*" files of the folder kept. Mask 0 switches
    // the log off. Needs no core.
    void SetLogging(const QString &folder, int mask, int filesCount);
    // The mask in force; 0 while no file is open.
    int GetLoggingMask() const { return m_logMask; }

private:
    // The core, or null after logging `function` as not initialised.
    LinphoneCore *core(const char *function) const;

    // Opens the file of a request, hands it to the library and closes the
    // previous one; with mask 0, or when the file cannot be opened, the log
    // is off.
    void SetLoggingInternal(QString folder, int mask, int filesCount);
    void EnableLoggingMonitorInternal(bool on);
    // Every five minutes while the log is on: the size test, then the
    // clean-up of the folder.
    void RunLoggingMonitor();
    void RemoveOldLogFiles();
    void SetSoundLoggingIfNeed();

    PhoneConfigurator *m_facade;
    ICoreGetter *m_coreGetter;
    int m_logMask = 0;
    FILE *m_logFile = nullptr;
    QString m_logFolder;
    QPointer<QTimer> m_logMonitor;
    int m_logFilesToKeep = 5;
    // The port drawn for a transport set with the library's "random" UDP
    // port; 0 when the port was set as it is.
    int m_drawnUdpPort = 0;
};
