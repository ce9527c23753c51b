#pragma once

#include "drumlistmodel.h"
#include "viewmodelbase.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QTimer>

namespace ViewModel {

// The settings screen: sounds, start tab, language, SIP transport with IPv6
// and ICE, microphone gain, noise suppression, audio devices, the simplified
// interface, a second incoming call, start at login and a test call.
//
// A shown value follows what the settings store or the engine answers, not
// the click: every change goes out as an action and the property moves when
// the getter or subscription reports the new value. Start at login is read
// live from the desktop's autostart entry.
class SettingsVM : public Base
{
    Q_OBJECT
    Q_PROPERTY(bool isCallSound READ isCallSound NOTIFY isCallSoundChanged)
    Q_PROPERTY(bool isDialerSound READ isDialerSound NOTIFY isDialerSoundChanged)
    Q_PROPERTY(bool isAutostartEnabled READ isAutostartEnabled NOTIFY isAutostartEnabledChanged)
    Q_PROPERTY(int mainTabIdx READ mainTabIdx NOTIFY mainTabIdxChanged)
    Q_PROPERTY(QAbstractItemModel *languageModel READ languageModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *transportModel READ transportModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *voipMicGainModel READ voipMicGainModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *noiseSuppressionModel READ noiseSuppressionModel CONSTANT)
    Q_PROPERTY(QStringList captureDevicesModel READ captureDevicesModel NOTIFY captureDevicesModelChanged)
    Q_PROPERTY(QString currentCaptureDevice READ currentCaptureDevice NOTIFY currentCaptureDeviceChanged)
    Q_PROPERTY(QStringList playDevicesModel READ playDevicesModel NOTIFY playDevicesModelChanged)
    Q_PROPERTY(QString currentPlayDevice READ currentPlayDevice NOTIFY currentPlayDeviceChanged)
    Q_PROPERTY(bool isIncomingCallNotification READ isIncomingCallNotification NOTIFY
                   isIncomingCallNotificationChanged)
    Q_PROPERTY(bool isBackgroundRunning READ isBackgroundRunning NOTIFY isBackgroundRunningChanged)
    Q_PROPERTY(bool isIgnoringBatteryOptimisation READ isIgnoringBatteryOptimisation NOTIFY
                   isIgnoringBatteryOptimisationChanged)
    Q_PROPERTY(bool useSimplifiedUi READ useSimplifiedUi NOTIFY useSimplifiedUiChanged)
    Q_PROPERTY(bool canMakeTestCall READ canMakeTestCall NOTIFY canMakeTestCallChanged)
    Q_PROPERTY(
        bool incomingMultiCallsEnabled READ incomingMultiCallsEnabled NOTIFY incomingMultiCallsEnabledChanged)
    Q_PROPERTY(bool iceEnabled READ iceEnabled NOTIFY iceEnabledChanged)
    Q_PROPERTY(bool ipv6Enabled READ ipv6Enabled NOTIFY ipv6EnabledChanged)

public:
    // Deployment values: the operator's test-call service numbers, the same
    // the built-in "test call" contacts carry.
    static const QString TestCallNumberRussian;
    static const QString TestCallNumberOther;

    explicit SettingsVM(QObject *parent = nullptr);
    ~SettingsVM() override;

    bool backKeyPressed() override;

    bool isCallSound() const { return m_callSound; }
    bool isDialerSound() const { return m_dialerSound; }
    bool isAutostartEnabled() const;
    int mainTabIdx() const { return m_mainTabIdx; }
    QAbstractItemModel *languageModel() const;
    QAbstractItemModel *transportModel() const;
    QAbstractItemModel *voipMicGainModel() const;
    QAbstractItemModel *noiseSuppressionModel() const;
    QStringList captureDevicesModel() const { return m_captureDevices; }
    QString currentCaptureDevice() const { return m_currentCaptureDevice; }
    QStringList playDevicesModel() const { return m_playDevices; }
    QString currentPlayDevice() const { return m_currentPlayDevice; }
    bool isIncomingCallNotification() const { return false; }
    bool isBackgroundRunning() const { return false; }
    bool isIgnoringBatteryOptimisation() const { return m_ignoringBatteryOptimisation; }
    bool useSimplifiedUi() const { return m_useSimplifiedUi; }
    bool canMakeTestCall() const { return m_canMakeTestCall; }
    bool incomingMultiCallsEnabled() const { return m_incomingMultiCallsEnabled; }
    bool iceEnabled() const { return m_iceEnabled; }
    bool ipv6Enabled() const { return m_ipv6Enabled; }

    // The engine's gain in dB as a row of the gain list: clamped to -15..15
    // and cut towards zero to a multiple of 3.
    static int gainRowValue(int gainDb);
    // The transport row for the engine's flags: UDP when bit 1 is set.
    static QString transportRowValue(int flags);

    void setMainTabIdx(int idx);
    void setIceEnabled(bool enabled);
    void setIpv6Enabled(bool enabled);

Q_SIGNALS:
    void hideMe();
    void backKey();
    void isCallSoundChanged(bool value);
    void isDialerSoundChanged(bool value);
    void isAutostartEnabledChanged(bool value);
    void captureDevicesModelChanged();
    void currentCaptureDeviceChanged();
    void playDevicesModelChanged();
    void currentPlayDeviceChanged();
    void reloadMicrophoneSoundDevicesCompleted(int count);
    void reloadSpeakerSoundDevicesCompleted(int count);
    void mainTabIdxChanged(int idx);
    void currentTransportChanged(QString transport);
    void isIncomingCallNotificationChanged(bool value);
    void isBackgroundRunningChanged(bool value);
    void isIgnoringBatteryOptimisationChanged(bool isIgnoringBatteryOptimisation);
    void openBatterySettingsFailed();
    void useSimplifiedUiChanged(bool useSimplifiedUi);
    void canMakeTestCallChanged(bool canMakeTestCall);
    void incomingMultiCallsEnabledChanged(bool eanbled);
    void iceEnabledChanged(bool iceEnabled);
    void ipv6EnabledChanged(bool ipv6Enabled);

public Q_SLOTS:
    void changeCallSound();
    void changeDialerSound();
    void changeAutostartEnabled();
    void reloadDevices();
    void setMainTabIdxInSettings(int idx);
    void checkBatteryOptimization();
    void changedIncomingMultiCallsEnabled();

public:
    Q_INVOKABLE void changeLanguage();
    // Picking a transport keeps ICE as it is; only an explicit true turns it
    // off with the same change.
    Q_INVOKABLE void changeConnection(bool disableIce = false);
    Q_INVOKABLE void changeVoipMicGain();
    Q_INVOKABLE void changeNoiseSuppression();
    Q_INVOKABLE void setAudioCaptureDevice(const QString &device);
    Q_INVOKABLE void setAudioPlayDevice(const QString &device);
    Q_INVOKABLE void reloadMicrophoneSoundDevices();
    Q_INVOKABLE void reloadSpeakerSoundDevices();
    Q_INVOKABLE void requestIgnoreBatteryOptimization();
    Q_INVOKABLE QString convertDeviceName(const QString &text) const;
    Q_INVOKABLE void toggleUseSimplifiedUi();
    Q_INVOKABLE void makeTestCall();
    Q_INVOKABLE void toggIce();
    Q_INVOKABLE void toggIpv6();

private:
    // The row that stands for a stored locale name.
    QString languageRowValue(const QString &localeName) const;
    void loadTransportSettings();
    void loadIceSettings();
    void initLanguageModel();
    void initTransportModel();
    void initVoipGainModel();
    void initNoiseSuppressionModel();
    QList<DrumListModel::Row> voipGainRows() const;
    QList<DrumListModel::Row> noiseSuppressionRows() const;
    // The lists' texts in the language now in force.
    void retranslate();

    void requestCaptureDevices(bool announceCount);
    void requestPlayDevices(bool announceCount);
    void requestCurrentCaptureDevice();
    void requestCurrentPlayDevice();

    bool m_callSound = false;
    bool m_dialerSound = false;
    DrumListModel *m_languages;
    DrumListModel *m_transports;
    DrumListModel *m_gains;
    DrumListModel *m_noiseSuppression;
    QStringList m_captureDevices;
    QString m_currentCaptureDevice;
    QStringList m_playDevices;
    QString m_currentPlayDevice;
    QTimer m_devicePollTimer;
    int m_mainTabIdx = -1;
    bool m_ignoringBatteryOptimisation = false;
    bool m_useSimplifiedUi = false;
    bool m_canMakeTestCall = false;
    bool m_incomingMultiCallsEnabled = false;
    bool m_iceEnabled = false;
    bool m_ipv6Enabled = false;
};

} // namespace ViewModel
