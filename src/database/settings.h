/*
 * A caller should wait for settingsLoaded, or check loadState(), before trusting a getter. Until
 * then the map is empty, and every getter returns its absent-value result. Typed getters and
 * setters sit on get() and set() and on three private templates. Each change-checking setter pairs
 * with one change signal, and set() itself emits nothing.
 */
#pragma once

#include "settingvalue.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

// The user's and the engine's settings: every row of the settings table held
// in memory, read from memory and written back row by row.
//
// Thread contract: the instance belongs to the thread of the first instance()
// call (the Interactor worker thread) and is used only there. Loads and saves
// run as commands on the database thread and come back as queued calls that
// carry copies of the whole map; nothing is locked.
class Settings : public QObject
{
    Q_OBJECT

public:
    // postLoad moves the state from NotLoaded to Loading, and onSettingsLoaded moves it from
    // Loading to Loaded. Nothing moves it back.
    enum LoadState { NotLoaded = 0, Loading = 1, Loaded = 2 };

    // The key texts.
    static const char *const echoSupressionKey;
    static const char *const captureDeviceKey;
    static const char *const captureDeviceVolumeKey;
    static const char *const captureDeviceVolumeAutoKey;
    static const char *const playDeviceKey;
    static const char *const playDeviceVolumeKey;
    static const char *const playDeviceVolumeAutoKey;
    // Its row holds every codec in one text, with records split by | and fields by ; as codecs()
    // reads them.
    static const char *const codecPriorityKey;
    static const char *const registerLoginsKey;
    static const char *const ringtoneOnIncomingKey;
    static const char *const ringtoneOnOutgoingKey;
    // recordDirectory() fills this row with the default folder when it is empty or the folder is
    // gone.
    static const char *const recordDirectoryKey;
    static const char *const isRecordEnabledKey;
    // isRecordOnCall() reads this together with isRecordEnabledKey and requires both to be true.
    static const char *const isRecordOnCallKey;
    static const char *const isCrashReportsSendingKey;
    static const char *const isShowPhotoKey;
    static const char *const isCallSoundKey;
    static const char *const isDialerSoundKey;
    static const char *const lastAccountIdKey;
    static const char *const previousConnectedAccountIdKey;
    static const char *const isSortContactsKey;
    static const char *const languageKey;
    static const char *const isVideoEnabledKey;
    static const char *const isTrafficAlertShownKey;
    static const char *const videoCaptureDeviceKey;
    static const char *const videoSizeKey;
    static const char *const minimizeToTrayKey;
    static const char *const conferenceTutorialViewNeedToShowKey;
    static const char *const onboardingViewNeedToShowKey;
    static const char *const profileHelpViewNeedToShowKey;
    static const char *const notificationTokenKey;
    // Lacks the Key suffix but serves as a key, used by setLastAppVersion.
    static const char *const lastAppVersion;
    static const char *const reportsChartRange;
    static const char *const reportsPlotRange;
    static const char *const mainTabIndexKey;
    // Holds a Transport in its text form. PhoneSettings rewrites it before switching the engine
    // and reads it back for the ICE check.
    static const char *const voipTransportKey;
    static const char *const voipLoggingDirectoryKey;
    static const char *const voipLoggingMaskKey;
    static const char *const voipLoggingFilesCountKey;
    static const char *const applicationZoneIdKey;
    static const char *const tutorialHintsDataKey;
    static const char *const voipMicGainDbKey;
    static const char *const noiseSuppressionModeKey;
    static const char *const useSimplifiedUiKey;
    static const char *const incomingMultiCallsEnabledKey;
    static const char *const voipIceEnabledKey;
    static const char *const voipStunEnabledKey;
    static const char *const voipStunServerKey;
    // Holds the tag of the last applied remote settings. PhoneSettings skips any push whose tag
    // equals it.
    static const char *const remoteSettingsTagKey;
    // appDeviceId() creates this row the first time it finds none.
    static const char *const appDeviceIdKey;

    // The first call posts the load of the table.
    static Settings &instance();

    // Logs a warning and returns an invalid QVariant for a key with no row.
    QVariant get(const QString &key) const;
    // Writes in memory and posts the save; emits nothing.
    void set(const QString &key, const QVariant &value);
    // Lets a caller tell whether getters already see the stored table or still see an empty map.
    LoadState loadState() const;

    // Getters. A plain getter reads an absent or NULL value as false, 0 or the
    // empty text; a defaulted one gives its default; an optional one nothing.
    bool echoSupression() const;
    QString captureDevice() const;
    QString playDevice() const;
    int playDeviceVolume() const;
    bool isRecordEnabled() const;
    bool isCallSound() const;
    bool isDialerSound() const;
    int getLastAccountId() const;
    int getPreviousConnectedAccountId() const;
    QString language() const;
    bool conferenceTutorialViewNeedToShow() const;
    bool onboardingViewNeedToShow() const;
    bool profileHelpViewNeedToShow() const;
    QString notificationToken() const;
    QString getLastAppVersion() const;
    int reportsChartRangeId() const;
    int reportsPlotRangeId() const;
    std::optional<int> mainTabIndex() const;
    // Empty while no transport was ever stored. PhoneSettings then takes the engine's own
    // transport instead.
    std::optional<QString> voipTransport() const;
    QString voipLoggingDirectory() const;
    int voipLoggingMask() const;
    int voipLoggingFilesCount() const;
    std::optional<QString> getApplicationZoneId();
    std::optional<int> voipMicGainDb() const;
    std::optional<int> noiseSuppressionMode() const;
    std::optional<bool> useSimplifiedUi() const;
    std::optional<bool> incomingMultiCallsEnabled() const;
    std::optional<bool> voipIceEnabled() const;
    std::optional<bool> voipStunEnabled() const;
    std::optional<QString> voipStunServer() const;
    // The empty text until a tag was stored, so an untagged push matches it.
    QString remoteSettingsTag() const;
    // Never empty: an absent or empty row still gives one nameless codec with priority 0.
    QList<Codec_t> codecs() const;
    // Not const: it may create the folder, write the row and emit recordDirectoryChanged.
    QString recordDirectory();
    // False unless both the record-on-call switch and the record switch are true.
    bool isRecordOnCall() const;
    // Not const: the first read with no row generates a braceless, dashless UUID text and stores
    // it.
    QString appDeviceId();

    // Setters. Unless noted, a setter writes and signals only when the value
    // differs from the one in memory.
    void setEchoSupression(bool value);
    void setCurrentCaptureDevice(const QString &value);
    void setCaptureDeviceVolume(int value);
    void setCaptureDeviceAutoVolume(bool value);
    void setCurrentPlayDevice(const QString &value);
    void setPlayDeviceVolume(int value);
    void setPlayDeviceAutoVolume(bool value);
    void setRegisterLogins(const QString &value);
    void setRingtoneOnIncoming(const QString &value);
    void setRingtoneOnOutgoing(const QString &value);
    void setRecordDirectory(const QString &value);
    void setRecordEnabled(bool value);
    void setRecordOnCall(bool value);
    void setCrashReportsSending(bool value);
    void setShowPhoto(bool value);
    void setCallSound(bool value);
    void setDialerSound(bool value);
    void setLastAccountId(int value);
    void setPreviousConnectedAccountId(int value);
    void setSortContacts(bool value);
    void setLanguage(const QString &value);
    void setVideoEnabled(bool value);
    void setCurrentVideoCaptureDevice(const QString &value);
    void setPreferedVideoSize(const QString &value);
    void setMinimizeToTray(bool value);
    void setConferenceTutorialViewNeedToShow(bool value);
    void setOnboardingViewNeedToShow(bool value);
    void setProfileHelpViewNeedToShow(bool value);
    void setNotificationToken(const QString &value);
    void setReportsChartRangeId(int value);
    void setReportsPlotRangeId(int value);
    void setMainTabIndex(int value);
    // PhoneSettings calls this before applying ICE, which reads the stored transport back to
    // decide whether TCP is on.
    void setVoipTransport(const QString &value);
    void setApplicationZoneId(const QString &value);
    void setTutorialHintsData(const QString &value);
    void setVoipMicGainDb(int value);
    void setNoiseSuppressionMode(int value);
    void setUseSimplifiedUi(bool value);
    void setIncomingMultiCallsEnabled(bool value);
    // PhoneSettings always writes this together with setVoipStunEnabled, both from the one pushed
    // ICE flag.
    void setVoipIceEnabled(bool value);
    void setVoipStunEnabled(bool value);
    void setVoipStunServer(const QString &value);
    // Writes and signals every time.
    void setCodecs(const QList<Codec_t> &codecs);
    // Only ever writes true, and signals only the first time the value changes.
    void setTrafficAlertShown();
    // Each of the three values is compared, written and signalled on its own, so one call may emit
    // zero to three signals.
    void setVoipLogging(const QString &directory, int mask, int filesCount);
    // Silent: no signal.
    void setLastAppVersion(QString version);
    // PhoneSettings writes this before applying the settings, so a repeat push is skipped even
    // during a transport switch.
    void setRemoteSettingsTag(const QString &tag);

signals:
    // Emitted once, after the loaded map has been merged with rows written while the load was on
    // its way.
    void settingsLoaded();
    // Emitted after each successful save, even when no row was merged back. A failed save answers
    // nothing, so it is not emitted then.
    void settingsSaved();
    // Belongs to no key; kept for the listeners of the autostart switch.
    void newAutostartValue(bool value);
    void newEchoSupressionValue(bool value);
    void newCaptureDevice(const QString &value);
    void newCaptureDeviceVolume(int value);
    void newCaptureDeviceAutoVolume(bool value);
    void newPlayDevice(const QString &value);
    void newPlayDeviceVolume(int value);
    void newPlayDeviceAutoVolume(bool value);
    // Emitted on every setCodecs call, whether or not the list changed.
    void codecPriorityChanged(const QList<Codec_t> &codecs);
    void registerLoginsChanged(const QString &value);
    void ringtoneOnIncomingChanged(const QString &value);
    void ringtoneOnOutgoingChanged(const QString &value);
    // Also emitted by recordDirectory() when it falls back to the default folder.
    void recordDirectoryChanged(const QString &value);
    void isRecordEnabledChanged(bool value);
    void isRecordOnCallChanged(bool value);
    void isCrashReportsSendingChanged(bool value);
    void isShowPhotoChanged(bool value);
    void isCallSoundChanged(bool value);
    void isDialerSoundChanged(bool value);
    void lastAccountIdChanged(int value);
    void previousConnectedAccountIdChanged(int value);
    void isSortContactsChanged(bool value);
    void languageChanged(QString language);
    void isVideoEnabledChanged(bool value);
    void isTrafficAlertShownChanged(bool value);
    void newVideoCaptureDevice(const QString &value);
    void newVideoSize(const QString &value);
    void minimizeToTrayChanged(bool value);
    void conferenceTutorialViewNeedToShowChanged(bool value);
    void onboardingViewNeedToShowChanged(bool value);
    void profileHelpViewNeedToShowChanged(bool value);
    void notificationTokenChanged(const QString &value);
    void reportsChartRangeIdChanged(int value);
    void reportsPlotRangeIdChanged(int value);
    void mainTabIndexChanged(int value);
    void voipTransportChanged(const QString &value);
    void voipLoggingDirectoryChanged(const QString &value);
    void voipLoggingMaskChanged(int value);
    void voipLoggingFilesCountChanged(int value);
    void applicationZoneIdChanged(const QString &value);
    void tutorialHintsDataChanged(const QString &value);
    void voipMicGainDbChanged(int value);
    void noiseSuppressionModeChanged(int value);
    void useSimplifiedUiChanged(bool value);
    void incomingMultiCallsEnabledChanged(bool value);
    void voipIceEnabledChanged(bool value);
    void voipStunEnabledChanged(bool value);
    void voipStunServerChanged(const QString &value);

private slots:
    // Takes the table's rows and overlays every row already in memory, so writes made before the
    // load survive.
    void onSettingsLoaded(SettingsMap settings);
    // Copies a returned row back only when its revision still matches memory. A key missing from
    // memory is inserted as returned.
    void onSettingsSaved(SettingsMap settings);

private:
    // Only instance() constructs it. The static object therefore takes the thread of the first
    // instance() call.
    Settings();

    // Marks the state Loading and posts a loader whose answer arrives as a queued call.
    void postLoad();
    // The change-checking write: true when the key was written.
    template<typename T> bool writeIfChanged(const char *key, const T &value);
    template<typename T> T defaulted(const char *key, const T &fallback) const;
    template<typename T> std::optional<T> optional(const char *key) const;

    // Maps each key to its row. A written row keeps changed set and its revision until a save with
    // the same revision returns.
    SettingsMap m_settings;
    // Stays NotLoaded only until the first instance() call.
    LoadState m_loadState = NotLoaded;
    // Counts every set() call, the first write getting revision 1. Equal revisions in memory and
    // in a returned copy mean no write happened since that save was posted.
    quint64 m_lastRevision = 0;
};

// Lets a QList<Codec_t> be held in a QVariant and carried by signals such as codecPriorityChanged.
Q_DECLARE_METATYPE(QList<Codec_t>)
