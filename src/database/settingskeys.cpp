// Accessors of the individual keys; the store itself is in settings.cpp.
#include "settings.h"

#include "settingsaccess.h"

// Each text below is the key that get(), set() and writeIfChanged() look the row up by. Renaming a
// text leaves any row stored under the old text unreachable. The C++ constant names and their
// texts do not always match, and both stay as they are.
const char *const Settings::echoSupressionKey = "echoSupression";
const char *const Settings::captureDeviceKey = "captureDevice";
const char *const Settings::captureDeviceVolumeKey = "captureDeviceVolume";
const char *const Settings::captureDeviceVolumeAutoKey = "captureDeviceVolumeAuto";
const char *const Settings::playDeviceKey = "playDevice";
const char *const Settings::playDeviceVolumeKey = "playDeviceVolume";
const char *const Settings::playDeviceVolumeAutoKey = "playDeviceVolumeAuto";
const char *const Settings::codecPriorityKey = "codecPriority";
const char *const Settings::registerLoginsKey = "registerLogins";
const char *const Settings::ringtoneOnIncomingKey = "ringtoneOnIncoming";
const char *const Settings::ringtoneOnOutgoingKey = "ringtoneOnOutgoing";
const char *const Settings::recordDirectoryKey = "recordDirectory";
const char *const Settings::isRecordEnabledKey = "isRecordEnabled";
const char *const Settings::isRecordOnCallKey = "isRecordOnCall";
const char *const Settings::isCrashReportsSendingKey = "isCrashReportsSending";
const char *const Settings::isShowPhotoKey = "isShowPhoto";
const char *const Settings::isCallSoundKey = "isCallSound";
const char *const Settings::isDialerSoundKey = "isDialerSound";
const char *const Settings::lastAccountIdKey = "lastAccountId";
const char *const Settings::previousConnectedAccountIdKey = "previousConnectedAccountId";
const char *const Settings::isSortContactsKey = "isSortContacts";
const char *const Settings::languageKey = "language";
const char *const Settings::isVideoEnabledKey = "isVideoEnabled";
// The stored text keeps a trailing Key, as do the texts of minimizeToTrayKey, remoteSettingsTagKey
// and appDeviceIdKey; reads and writes must use these exact texts.
const char *const Settings::isTrafficAlertShownKey = "isTrafficAlertShownKey";
const char *const Settings::videoCaptureDeviceKey = "videoCaptureDevice";
const char *const Settings::videoSizeKey = "videoSize";
const char *const Settings::minimizeToTrayKey = "minimizeToTrayKey";
const char *const Settings::conferenceTutorialViewNeedToShowKey = "conferenceTutorialViewNeedToShow";
const char *const Settings::onboardingViewNeedToShowKey = "onboardingViewNeedToShow";
const char *const Settings::profileHelpViewNeedToShowKey = "profileHelpViewNeedToShow";
const char *const Settings::notificationTokenKey = "notificationToken";
// lastAppVersion, reportsChartRange and reportsPlotRange lack the Key suffix in their names, yet
// they are row key texts like the others and are passed straight to get() and writeIfChanged().
const char *const Settings::lastAppVersion = "lastAppVersion";
const char *const Settings::reportsChartRange = "reportsChartRange";
const char *const Settings::reportsPlotRange = "reportsPlotRange";
const char *const Settings::mainTabIndexKey = "mainTabIndex";
const char *const Settings::voipTransportKey = "voipTransport";
const char *const Settings::voipLoggingDirectoryKey = "voipLoggingDirectory";
const char *const Settings::voipLoggingMaskKey = "voipLoggingMask";
const char *const Settings::voipLoggingFilesCountKey = "voipLoggingFilesCount";
const char *const Settings::applicationZoneIdKey = "applicationZoneId";
// The constant's name and its stored text differ; the row is found by the text
// tutorialHintsWereShown.
const char *const Settings::tutorialHintsDataKey = "tutorialHintsWereShown";
const char *const Settings::voipMicGainDbKey = "voipMicGainDb";
const char *const Settings::noiseSuppressionModeKey = "noiseSuppressionMode";
const char *const Settings::useSimplifiedUiKey = "useSimplifiedUi";
const char *const Settings::incomingMultiCallsEnabledKey = "incomingMultiCallsEnabled";
const char *const Settings::voipIceEnabledKey = "voipIceEnabled";
const char *const Settings::voipStunEnabledKey = "voipStunEnabled";
const char *const Settings::voipStunServerKey = "voipStunServer";
const char *const Settings::remoteSettingsTagKey = "remoteSettingsTagKey";
const char *const Settings::appDeviceIdKey = "appDeviceIdKey";

// Reads through QVariant::value with no fallback, so a null value from get() gives false. The
// plain bool, int and QString getters below follow the same rule and read an unset key as false, 0
// or an empty text.
bool Settings::echoSupression() const
{
    return get(QString::fromUtf8(echoSupressionKey)).value<bool>();
}

// Emits only when writeIfChanged() reports a write. For example, with true stored, calling with
// true writes nothing and emits nothing; with a NULL row, calling with false writes the row and
// emits newEchoSupressionValue(false).
void Settings::setEchoSupression(bool value)
{
    if (writeIfChanged(echoSupressionKey, value))
        emit newEchoSupressionValue(value);
}

QString Settings::captureDevice() const
{
    return get(QString::fromUtf8(captureDeviceKey)).value<QString>();
}

// For text values a NULL row counts as equal to an empty text, so
// setCurrentCaptureDevice(QString()) over a NULL row neither writes nor emits, while any non-empty
// name does both.
void Settings::setCurrentCaptureDevice(const QString &value)
{
    if (writeIfChanged(captureDeviceKey, value))
        emit newCaptureDevice(value);
}

void Settings::setCaptureDeviceVolume(int value)
{
    if (writeIfChanged(captureDeviceVolumeKey, value))
        emit newCaptureDeviceVolume(value);
}

void Settings::setCaptureDeviceAutoVolume(bool value)
{
    if (writeIfChanged(captureDeviceVolumeAutoKey, value))
        emit newCaptureDeviceAutoVolume(value);
}

QString Settings::playDevice() const
{
    return get(QString::fromUtf8(playDeviceKey)).value<QString>();
}

void Settings::setCurrentPlayDevice(const QString &value)
{
    if (writeIfChanged(playDeviceKey, value))
        emit newPlayDevice(value);
}

// A volume that was never written reads as 0, the same as an explicit 0.
int Settings::playDeviceVolume() const
{
    return get(QString::fromUtf8(playDeviceVolumeKey)).value<int>();
}

void Settings::setPlayDeviceVolume(int value)
{
    if (writeIfChanged(playDeviceVolumeKey, value))
        emit newPlayDeviceVolume(value);
}

void Settings::setPlayDeviceAutoVolume(bool value)
{
    if (writeIfChanged(playDeviceVolumeAutoKey, value))
        emit newPlayDeviceAutoVolume(value);
}

void Settings::setRegisterLogins(const QString &value)
{
    if (writeIfChanged(registerLoginsKey, value))
        emit registerLoginsChanged(value);
}

void Settings::setRingtoneOnIncoming(const QString &value)
{
    if (writeIfChanged(ringtoneOnIncomingKey, value))
        emit ringtoneOnIncomingChanged(value);
}

void Settings::setRingtoneOnOutgoing(const QString &value)
{
    if (writeIfChanged(ringtoneOnOutgoingKey, value))
        emit ringtoneOnOutgoingChanged(value);
}

void Settings::setRecordDirectory(const QString &value)
{
    if (writeIfChanged(recordDirectoryKey, value))
        emit recordDirectoryChanged(value);
}

bool Settings::isRecordEnabled() const
{
    return get(QString::fromUtf8(isRecordEnabledKey)).value<bool>();
}

void Settings::setRecordEnabled(bool value)
{
    if (writeIfChanged(isRecordEnabledKey, value))
        emit isRecordEnabledChanged(value);
}

void Settings::setRecordOnCall(bool value)
{
    if (writeIfChanged(isRecordOnCallKey, value))
        emit isRecordOnCallChanged(value);
}

void Settings::setCrashReportsSending(bool value)
{
    if (writeIfChanged(isCrashReportsSendingKey, value))
        emit isCrashReportsSendingChanged(value);
}

void Settings::setShowPhoto(bool value)
{
    if (writeIfChanged(isShowPhotoKey, value))
        emit isShowPhotoChanged(value);
}

bool Settings::isCallSound() const
{
    return get(QString::fromUtf8(isCallSoundKey)).value<bool>();
}

void Settings::setCallSound(bool value)
{
    if (writeIfChanged(isCallSoundKey, value))
        emit isCallSoundChanged(value);
}

bool Settings::isDialerSound() const
{
    return get(QString::fromUtf8(isDialerSoundKey)).value<bool>();
}

void Settings::setDialerSound(bool value)
{
    if (writeIfChanged(isDialerSoundKey, value))
        emit isDialerSoundChanged(value);
}

// Falls back to -1 only for a null value, so a stored -1 and an unset key read alike.
int Settings::getLastAccountId() const
{
    return defaulted<int>(lastAccountIdKey, -1);
}

// Writing -1 over a NULL row still stores it and emits lastAccountIdChanged(-1), even though
// getLastAccountId() returns -1 both before and after.
void Settings::setLastAccountId(int value)
{
    if (writeIfChanged(lastAccountIdKey, value))
        emit lastAccountIdChanged(value);
}

int Settings::getPreviousConnectedAccountId() const
{
    return defaulted<int>(previousConnectedAccountIdKey, -1);
}

void Settings::setPreviousConnectedAccountId(int value)
{
    if (writeIfChanged(previousConnectedAccountIdKey, value))
        emit previousConnectedAccountIdChanged(value);
}

void Settings::setSortContacts(bool value)
{
    if (writeIfChanged(isSortContactsKey, value))
        emit isSortContactsChanged(value);
}

QString Settings::language() const
{
    return get(QString::fromUtf8(languageKey)).value<QString>();
}

// Unlike the other setters, this one skips writeIfChanged(): it writes and emits languageChanged
// on every call, even when the language is already the stored one.
void Settings::setLanguage(const QString &value)
{
    set(QString::fromUtf8(languageKey), QVariant(value));
    emit languageChanged(value);
}

void Settings::setVideoEnabled(bool value)
{
    if (writeIfChanged(isVideoEnabledKey, value))
        emit isVideoEnabledChanged(value);
}

void Settings::setCurrentVideoCaptureDevice(const QString &value)
{
    if (writeIfChanged(videoCaptureDeviceKey, value))
        emit newVideoCaptureDevice(value);
}

void Settings::setPreferedVideoSize(const QString &value)
{
    if (writeIfChanged(videoSizeKey, value))
        emit newVideoSize(value);
}

void Settings::setMinimizeToTray(bool value)
{
    if (writeIfChanged(minimizeToTrayKey, value))
        emit minimizeToTrayChanged(value);
}

// Falls back to true, so the tutorial view counts as due until a false is written;
// profileHelpViewNeedToShow() below falls back to false instead.
bool Settings::conferenceTutorialViewNeedToShow() const
{
    return defaulted<bool>(conferenceTutorialViewNeedToShowKey, true);
}

void Settings::setConferenceTutorialViewNeedToShow(bool value)
{
    if (writeIfChanged(conferenceTutorialViewNeedToShowKey, value))
        emit conferenceTutorialViewNeedToShowChanged(value);
}

// Also falls back to true; once a row is written, its stored value wins over the fallback in
// either direction.
bool Settings::onboardingViewNeedToShow() const
{
    return defaulted<bool>(onboardingViewNeedToShowKey, true);
}

void Settings::setOnboardingViewNeedToShow(bool value)
{
    if (writeIfChanged(onboardingViewNeedToShowKey, value))
        emit onboardingViewNeedToShowChanged(value);
}

bool Settings::profileHelpViewNeedToShow() const
{
    return defaulted<bool>(profileHelpViewNeedToShowKey, false);
}

void Settings::setProfileHelpViewNeedToShow(bool value)
{
    if (writeIfChanged(profileHelpViewNeedToShowKey, value))
        emit profileHelpViewNeedToShowChanged(value);
}

// With an empty QString as its fallback, this reads the same as a plain value<QString>() getter: a
// NULL row gives an empty token.
QString Settings::notificationToken() const
{
    return defaulted<QString>(notificationTokenKey, QString());
}

// Clearing the token with an empty text over a NULL row makes writeIfChanged() return false and
// emits nothing; over a stored non-empty token it writes and emits.
void Settings::setNotificationToken(const QString &value)
{
    if (writeIfChanged(notificationTokenKey, value))
        emit notificationTokenChanged(value);
}

QString Settings::getLastAppVersion() const
{
    return get(QString::fromUtf8(lastAppVersion)).value<QString>();
}

// Returns -1 when no value is stored; the plot range below uses the same fallback.
int Settings::reportsChartRangeId() const
{
    return defaulted<int>(reportsChartRange, -1);
}

void Settings::setReportsChartRangeId(int value)
{
    if (writeIfChanged(reportsChartRange, value))
        emit reportsChartRangeIdChanged(value);
}

int Settings::reportsPlotRangeId() const
{
    return defaulted<int>(reportsPlotRange, -1);
}

// Follows the same write-then-emit rule as the chart range; the two ranges are separate rows.
void Settings::setReportsPlotRangeId(int value)
{
    if (writeIfChanged(reportsPlotRange, value))
        emit reportsPlotRangeIdChanged(value);
}

// Returns nullopt for a NULL value so callers can tell "never set" from a stored 0; a stored 0
// yields an engaged optional holding 0.
std::optional<int> Settings::mainTabIndex() const
{
    return optional<int>(mainTabIndexKey);
}

void Settings::setMainTabIndex(int value)
{
    if (writeIfChanged(mainTabIndexKey, value))
        emit mainTabIndexChanged(value);
}

// A NULL value gives nullopt, while a stored empty text gives an engaged empty QString.
// setVoipTransport(QString()) over a NULL row writes nothing, so it cannot turn nullopt into an
// empty value.
std::optional<QString> Settings::voipTransport() const
{
    return optional<QString>(voipTransportKey);
}

void Settings::setVoipTransport(const QString &value)
{
    if (writeIfChanged(voipTransportKey, value))
        emit voipTransportChanged(value);
}

// An unset logging directory reads as an empty text, the same as one stored empty.
QString Settings::voipLoggingDirectory() const
{
    return get(QString::fromUtf8(voipLoggingDirectoryKey)).value<QString>();
}

// An unset mask and an unset file count both read as 0, with no fallback such as defaulted() would
// give.
int Settings::voipLoggingMask() const
{
    return get(QString::fromUtf8(voipLoggingMaskKey)).value<int>();
}

int Settings::voipLoggingFilesCount() const
{
    return get(QString::fromUtf8(voipLoggingFilesCountKey)).value<int>();
}

// Follows the same nullopt rule as the other optional getters: only a NULL value gives nullopt.
std::optional<QString> Settings::getApplicationZoneId()
{
    return optional<QString>(applicationZoneIdKey);
}

void Settings::setApplicationZoneId(const QString &value)
{
    if (writeIfChanged(applicationZoneIdKey, value))
        emit applicationZoneIdChanged(value);
}

void Settings::setTutorialHintsData(const QString &value)
{
    if (writeIfChanged(tutorialHintsDataKey, value))
        emit tutorialHintsDataChanged(value);
}

// nullopt means no gain was ever stored; a stored 0 dB comes back as an engaged 0.
std::optional<int> Settings::voipMicGainDb() const
{
    return optional<int>(voipMicGainDbKey);
}

void Settings::setVoipMicGainDb(int value)
{
    if (writeIfChanged(voipMicGainDbKey, value))
        emit voipMicGainDbChanged(value);
}

std::optional<int> Settings::noiseSuppressionMode() const
{
    return optional<int>(noiseSuppressionModeKey);
}

void Settings::setNoiseSuppressionMode(int value)
{
    if (writeIfChanged(noiseSuppressionModeKey, value))
        emit noiseSuppressionModeChanged(value);
}

// For these bool options, nullopt is distinct from false. Writing false over a NULL row stores it
// and emits, after which this returns false rather than nullopt.
std::optional<bool> Settings::useSimplifiedUi() const
{
    return optional<bool>(useSimplifiedUiKey);
}

void Settings::setUseSimplifiedUi(bool value)
{
    if (writeIfChanged(useSimplifiedUiKey, value))
        emit useSimplifiedUiChanged(value);
}

std::optional<bool> Settings::incomingMultiCallsEnabled() const
{
    return optional<bool>(incomingMultiCallsEnabledKey);
}

void Settings::setIncomingMultiCallsEnabled(bool value)
{
    if (writeIfChanged(incomingMultiCallsEnabledKey, value))
        emit incomingMultiCallsEnabledChanged(value);
}

std::optional<bool> Settings::voipIceEnabled() const
{
    return optional<bool>(voipIceEnabledKey);
}

void Settings::setVoipIceEnabled(bool value)
{
    if (writeIfChanged(voipIceEnabledKey, value))
        emit voipIceEnabledChanged(value);
}

std::optional<bool> Settings::voipStunEnabled() const
{
    return optional<bool>(voipStunEnabledKey);
}

void Settings::setVoipStunEnabled(bool value)
{
    if (writeIfChanged(voipStunEnabledKey, value))
        emit voipStunEnabledChanged(value);
}

std::optional<QString> Settings::voipStunServer() const
{
    return optional<QString>(voipStunServerKey);
}

// As with voipTransport, an empty server text over a NULL row is not stored, so voipStunServer()
// stays nullopt.
void Settings::setVoipStunServer(const QString &value)
{
    if (writeIfChanged(voipStunServerKey, value))
        emit voipStunServerChanged(value);
}

// Reads the tag as plain text; an unset tag gives an empty text.
QString Settings::remoteSettingsTag() const
{
    return get(QString::fromUtf8(remoteSettingsTagKey)).value<QString>();
}
