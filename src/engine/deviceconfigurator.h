#pragma once

#include "noisesuppressionmode.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <mediastreamer2/msvideo.h>

typedef struct _LinphoneCore LinphoneCore;

// The engine's thin layer over the SIP core's sound and video settings: one
// request, one library call. Built over the current core for each request;
// without a core every operation logs and answers a neutral value.
class DeviceConfigurator
{
public:
    using MSVideoSizeList = QList<MSVideoSize>;

    DeviceConfigurator() = default;
    explicit DeviceConfigurator(LinphoneCore *core);
    ~DeviceConfigurator();

    void Initialize(LinphoneCore *core) { m_core = core; }
    void Deinitialize() { m_core = nullptr; }

    void ReloadSoundDevices();
    QStringList GetAudioCaptureDevices() const;
    QStringList GetAudioPlayDevices() const;
    QString GetCurrentAudioCaptureDevice() const;
    QString GetCurrentAudioPlayDevice() const;
    QString GetCurrentAudioRingerDevice() const;
    bool SetAudioCaptureDevice(QString name);
    bool SetAudioPlayDevice(QString name);
    bool SetAudioRingerDevice(QString name);
    // The first entry containing `name` in any letter case; empty when none.
    QString SelectApproximateDevice(QList<QString> devices, QString name) const;

    int GetPlayLevel() const;
    int GetRingLevel() const;
    int GetRecLevel() const;
    void SetPlayLevel(int level);
    void SetRingLevel(int level);
    void SetRecLevel(int level);
    float GetPlaybackGainDb() const;
    float GetMicGainDb() const;
    void SetPlaybackGainDb(float gain);
    void SetMicGainDb(float gain);
    float GetDtmfPlayerAmplitude() const;
    void SetDtmfPlayerAmplitude(float amplitude);

    Zadedodev::NoiseSuppressionMode GetNoiseSuppressionMode() const;
    void SetNoiseSuppressionMode(Zadedodev::NoiseSuppressionMode mode);

    QString GetRingFile() const;
    QString GetRingbackFile() const;
    QString GetPlayFile() const;
    void SetRingFile(const QString &path);
    void SetRingbackFile(const QString &path);
    void SetPlayFile(const QString &path);

    // Recording is driven elsewhere; these change nothing.
    void SetRecordDirectory(const QString &folder) const;
    void EnableRecording(bool enabled, bool mixed) const;
    void EnableSoundLogging(bool enabled) const;

    void EnableVideo(bool capture, bool display);
    bool GetVideoEnabled() const;
    QStringList GetVideoCaptureDevices() const;
    QString GetCurrentVideoCaptureDevice() const;
    bool SetVideoCaptureDevice(QString name);
    bool GetSupportedVideoSizes(MSVideoSizeList &sizes) const;
    MSVideoSize GetPreferedVideoSize() const;
    void SetPreferedVideoSize(MSVideoSize size) const;
    void EnableSelfView(bool enabled);
    void SetVideoPolicy(bool automaticallyAccept, bool automaticallyInitiate);
    void EnableVideoPreview(bool enabled, unsigned long windowId) const;
    bool GetVideoPreviewEnabled() const;

private:
    bool initialized(const char *function) const;

    LinphoneCore *m_core = nullptr;
};
