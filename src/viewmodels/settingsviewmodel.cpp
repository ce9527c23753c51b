/*
 * Builds the settings page's state from queued interactor actions: most getters are created, their
 * result signal is wired to a lambda that stores the value and emits the matching change signal,
 * and the action is handed on through inqueueAction. Four DrumListModel pickers (language,
 * transport, gain and noise suppression) carry string row values, which the change methods turn
 * back into numbers with numberOrZero before queueing a setter. The constructor fills each
 * picker's rows before queueing the getter that selects one of them. A 5000 ms timer keeps
 * re-reading the audio device lists and current devices, and a language change rebuilds the
 * translated row texts.
 */
#include "settingsviewmodel.h"

#include "accountbase.h"
#include "autostarthelper.h"
#include "checkbatteryoptimization.h"
#include "connectors/settingsconnector.h"
#include "devicenamehelper.h"
#include "drumlistmodel.h"
#include "enableincomingmulticalls.h"
#include "getaudiocapturedevices.h"
#include "getaudioplaydevices.h"
#include "getcurrentaudiocapturedevice.h"
#include "getcurrentaudioplaydevice.h"
#include "geticeenabled.h"
#include "getincomingmulticallsenabled.h"
#include "getmaintabidx.h"
#include "getmicgaindb.h"
#include "getnoisesuppression.h"
#include "getzadedodevtransport.h"
#include "languagechangenotifier.h"
#include "languagesettingssetter.h"
#include "makecall.h"
#include "phoneaccountdeactivatedgetter.h"
#include "requestcurrentaccount.h"
#include "requestcustomerbundle.h"
#include "setaudiocapturedevice.h"
#include "setaudioplaydevice.h"
#include "seticeenabled.h"
#include "setmaintabidx.h"
#include "setmicgaindb.h"
#include "setnoisesuppression.h"
#include "setzadedodevtransport.h"
#include "showbatterysettings.h"
#include "soundsettingsgetter.h"
#include "soundsettingssetter.h"
#include "uisettingsgetter.h"
#include "uisettingssetter.h"
#include "viewmodelslog.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace ViewModel {

namespace {

// Transport flags of the engine's setting.
constexpr int kUdpEnabledFlag = 1;
// Set in the engine's flags when IPv6 is off; changeConnection adds it to the transport row's
// number, so TCP (2) with IPv6 off goes out as 6.
constexpr int kIpv6DisabledFlag = 4;

constexpr int kDevicePollIntervalMs = 5000;
// Gain rows run from -15 to 15 dB in steps of 3, which gives 11 rows; gainRowValue maps any engine
// value onto one of them.
constexpr int kGainLimitDb = 15;
constexpr int kGainStepDb = 3;

// The languages the application object can switch to, for a build without
// compiled-in translations: the interface then still offers both.
const QStringList kSupportedLocales {QStringLiteral("en_US"), QStringLiteral("ru_RU")};

// Makes a picker row whose value is the locale's normalized name and whose text is its native
// language name with a capital first letter; en_US gets a fixed English label instead.
DrumListModel::Row languageRow(const QString &localeName)
{
    const QLocale locale(localeName);
    const QString name = locale.name();
    if (name == QLatin1String("en_US"))
        return {name, QStringLiteral("English")};
    QString display = locale.nativeLanguageName();
    if (!display.isEmpty())
        display[0] = display.at(0).toUpper();
    return {name, display};
}

// Empty or non-numeric text gives 0, so a bad row value still produces a number to send.
int numberOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace

const QString SettingsVM::TestCallNumberRussian = QStringLiteral("88005550111");
const QString SettingsVM::TestCallNumberOther = QStringLiteral("84955550111");

SettingsVM::SettingsVM(QObject *parent)
    : Base(parent)
    , m_languages(new DrumListModel(this))
    , m_transports(new DrumListModel(this))
    , m_gains(new DrumListModel(this))
    , m_noiseSuppression(new DrumListModel(this))
{
    using namespace Interactor::Action;
    WireFrameConnector::Settings connector(this);

    connect(AutostartHelper::instance(), &AutostartHelper::autostartChanged, this,
            &SettingsVM::isAutostartEnabledChanged);

    const auto takeCallSound = [this](bool enabled) {
        m_callSound = enabled;
        Q_EMIT isCallSoundChanged(enabled);
    };
    const auto takeDialerSound = [this](bool enabled) {
        m_dialerSound = enabled;
        Q_EMIT isDialerSoundChanged(enabled);
    };
    // The callbacks hear every later change; the stored values come by the
    // action's own signals.
    auto *sounds = new IA_SoundSettingsGetter(this, takeCallSound, takeDialerSound);
    connect(sounds, &IA_SoundSettingsGetter::callSoundEnabled, this, takeCallSound);
    connect(sounds, &IA_SoundSettingsGetter::dialerSoundEnabled, this, takeDialerSound);
    Q_EMIT inqueueAction(sounds);

    // The language rows are filled first, so a locale change reported from now on has rows to be
    // matched against.
    initLanguageModel();
    connect(this, &Base::currentLocaleNameChanged, this, [this](const QString &localeName) {
        // Skips the lookup when the picker already shows that value; otherwise languageRowValue
        // maps it, e.g. ru_UA onto ru_RU when only ru_RU is a row.
        if (localeName != m_languages->currentValue())
            m_languages->setCurrentValue(languageRowValue(localeName));
    });

    // Rows are set before the getter is queued, so the stored flags have a UDP or TCP row to
    // select.
    initTransportModel();
    loadTransportSettings();
    initLocaleGetter();

    initVoipGainModel();
    auto *gain = new IA_GetMicGainDb;
    // Example: an engine gain of 8 dB selects row "6", and -16 dB selects "-15".
    connect(gain, &IA_GetMicGainDb::gainDb, this,
            [this](int gainDb) { m_gains->setCurrentValue(QString::number(gainRowValue(gainDb))); });
    Q_EMIT inqueueAction(gain);

    initNoiseSuppressionModel();
    auto *noise = new IA_GetNoiseSuppression;
    // The engine's mode number is used as the row value, so mode -1 selects "Disabled".
    connect(noise, &IA_GetNoiseSuppression::nsMode, this, [this](Zadedodev::NoiseSuppressionMode mode) {
        m_noiseSuppression->setCurrentValue(QString::number(int(mode)));
    });
    Q_EMIT inqueueAction(noise);

    // Reads the device lists and current devices once now; the timer below repeats this every 5000
    // ms without announcing counts.
    reloadDevices();
    loadIceSettings();

    auto *tab = new IA_GetMainTabIdx;
    connect(tab, &IA_GetMainTabIdx::tabIdx, this, &SettingsVM::setMainTabIdx);
    Q_EMIT inqueueAction(tab);

    connect(&m_devicePollTimer, &QTimer::timeout, this, &SettingsVM::reloadDevices);
    m_devicePollTimer.start(kDevicePollIntervalMs);

    Q_EMIT inqueueAction(new IA_UISettingsGetter(this, [this](std::optional<bool> useSimplifiedUi) {
        // An unset stored flag counts as off, and a signal goes out only when the value differs
        // from the one held.
        const bool on = useSimplifiedUi.value_or(false);
        if (on == m_useSimplifiedUi)
            return;
        m_useSimplifiedUi = on;
        Q_EMIT useSimplifiedUiChanged(on);
    }));

    auto *deactivated = new IA_PhoneAccountDeactivatedGetter;
    connect(deactivated, &IA_PhoneAccountDeactivatedGetter::result, this, [this](bool isDeactivated) {
        // A deactivated phone account forbids the test call; the flag is inverted and emitted only
        // when it changes.
        if (m_canMakeTestCall == !isDeactivated)
            return;
        m_canMakeTestCall = !isDeactivated;
        Q_EMIT canMakeTestCallChanged(m_canMakeTestCall);
    });
    Q_EMIT inqueueAction(deactivated);

    auto *multiCalls = new IA_GetIncomingMultiCallsEnabled;
    connect(multiCalls, &IA_GetIncomingMultiCallsEnabled::result, this, [this](bool enabled) {
        m_incomingMultiCallsEnabled = enabled;
        Q_EMIT incomingMultiCallsEnabledChanged(enabled);
    });
    Q_EMIT inqueueAction(multiCalls);

    // The page is open while its language changes.
    LanguageChangeNotifier::onChange(this, [this] { retranslate(); });
}

SettingsVM::~SettingsVM() = default;

bool SettingsVM::backKeyPressed()
{
    Q_EMIT backKey();
    return true;
}

bool SettingsVM::isAutostartEnabled() const
{
    return AutostartHelper::instance()->isAutostartOn();
}

QAbstractItemModel *SettingsVM::languageModel() const
{
    return m_languages;
}

QAbstractItemModel *SettingsVM::transportModel() const
{
    return m_transports;
}

QAbstractItemModel *SettingsVM::voipMicGainModel() const
{
    return m_gains;
}

QAbstractItemModel *SettingsVM::noiseSuppressionModel() const
{
    return m_noiseSuppression;
}

// C++ remainder keeps the dividend's sign, so 8 gives 8 - 2 = 6 and -7 gives -7 - (-1) = -6;
// values past ±15 are clamped first, and ±15 are themselves multiples of 3.
int SettingsVM::gainRowValue(int gainDb)
{
    if (gainDb < -kGainLimitDb)
        return -kGainLimitDb;
    if (gainDb > kGainLimitDb)
        return kGainLimitDb;
    return gainDb - gainDb % kGainStepDb;
}

QString SettingsVM::languageRowValue(const QString &localeName) const
{
    if (m_languages->indexOfValue(localeName) >= 0)
        return localeName;
    // The application shows Russian for Russian and English for any other
    // locale (a system's "C" among them): the list says so too.
    const QString language = QLocale(localeName).name().section(QLatin1Char('_'), 0, 0);
    for (int row = 0; row < m_languages->rowCount(); ++row) {
        const QString value = m_languages->index(row, 0).data(DrumListModel::ValueRole).toString();
        if (value.section(QLatin1Char('_'), 0, 0) == language)
            return value;
    }
    return QStringLiteral("en_US");
}

QString SettingsVM::transportRowValue(int flags)
{
    // Example: flags 6 (TCP with IPv6 off) lack the UDP bit and give "2", while flags 5 give "1".
    return (flags & kUdpEnabledFlag) ? QStringLiteral("1") : QStringLiteral("2");
}

void SettingsVM::initLanguageModel()
{
    QList<DrumListModel::Row> rows;
    // Each translation file in the resource root names its locale: tr_ru_RU.qm has complete base
    // name tr_ru_RU, and mid(3) drops the tr_ prefix to leave ru_RU. Files come sorted by name, so
    // the rows follow that order.
    const QStringList files =
        QDir(QStringLiteral(":/")).entryList({QStringLiteral("tr_*.qm")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        rows << languageRow(QFileInfo(file).completeBaseName().mid(3));
    if (rows.isEmpty()) {
        for (const QString &locale : kSupportedLocales)
            rows << languageRow(locale);
    }
    m_languages->setModelData(rows);
}

void SettingsVM::initTransportModel()
{
    // Row values are the transport numbers changeConnection sends: 1 for UDP and 2 for TCP.
    m_transports->setModelData(
        {{QStringLiteral("1"), QStringLiteral("UDP")}, {QStringLiteral("2"), QStringLiteral("TCP")}});
}

QList<DrumListModel::Row> SettingsVM::voipGainRows() const
{
    QList<DrumListModel::Row> rows;
    // Texts go through tr() so retranslate can rebuild them, while the values stay the numbers
    // sent to the engine.
    for (int gain = -kGainLimitDb; gain <= kGainLimitDb; gain += kGainStepDb)
        rows << DrumListModel::Row {QString::number(gain), tr("%1 dB").arg(gain)};
    return rows;
}

void SettingsVM::initVoipGainModel()
{
    m_gains->setModelData(voipGainRows());
}

QList<DrumListModel::Row> SettingsVM::noiseSuppressionRows() const
{
    // Values are the engine's noise-suppression mode numbers, which changeNoiseSuppression reads
    // back with numberOrZero.
    return {{QStringLiteral("-1"), tr("Disabled")},
            {QStringLiteral("0"), tr("Low")},
            {QStringLiteral("1"), tr("Medium")},
            {QStringLiteral("2"), tr("High")}};
}

void SettingsVM::initNoiseSuppressionModel()
{
    m_noiseSuppression->setModelData(noiseSuppressionRows());
}

void SettingsVM::retranslate()
{
    // Language names and transport labels do not go through tr(), so only the gain and noise texts
    // are rebuilt.
    m_gains->setDisplayTexts(voipGainRows());
    m_noiseSuppression->setDisplayTexts(noiseSuppressionRows());
}

void SettingsVM::loadTransportSettings()
{
    auto *transport = new Interactor::Action::IA_GetZadedodevTransport;
    connect(transport, &Interactor::Action::IA_GetZadedodevTransport::transport, this, [this](int flags) {
        m_transports->setCurrentValue(transportRowValue(flags));
        // The same flags carry the IPv6 bit, and its absence means IPv6 is on: flags 1 give UDP
        // with IPv6 on.
        m_ipv6Enabled = !(flags & kIpv6DisabledFlag);
        Q_EMIT ipv6EnabledChanged(m_ipv6Enabled);
    });
    Q_EMIT inqueueAction(transport);
}

void SettingsVM::loadIceSettings()
{
    qCDebug(lcViewModels) << Q_FUNC_INFO;
    auto *ice = new Interactor::Action::IA_GetIceEnabled;
    connect(ice, &Interactor::Action::IA_GetIceEnabled::iceEnbled, this, [this](int enabled) {
        // The getter reports an int, and any non-zero value counts as enabled.
        m_iceEnabled = enabled != 0;
        Q_EMIT iceEnabledChanged(m_iceEnabled);
    });
    Q_EMIT inqueueAction(ice);
}

void SettingsVM::setMainTabIdx(int idx)
{
    // A repeated index emits nothing.
    if (idx == m_mainTabIdx)
        return;
    m_mainTabIdx = idx;
    Q_EMIT mainTabIdxChanged(idx);
}

void SettingsVM::changeCallSound()
{
    // The setter takes both flags at once, so the untouched one goes out with its held value;
    // m_callSound itself changes only when the getter's callback or signal reports it.
    Q_EMIT inqueueAction(
        new Interactor::Action::IA_SoundSettingsSetter(std::make_tuple(!m_callSound, m_dialerSound)));
}

void SettingsVM::changeDialerSound()
{
    Q_EMIT inqueueAction(
        new Interactor::Action::IA_SoundSettingsSetter(std::make_tuple(m_callSound, !m_dialerSound)));
}

void SettingsVM::changeAutostartEnabled()
{
    AutostartHelper *autostart = AutostartHelper::instance();
    autostart->setAutostart(!autostart->isAutostartOn());
    // Emits the state read back after the write rather than the requested one, so the switch shows
    // what the autostart helper reports.
    Q_EMIT isAutostartEnabledChanged(autostart->isAutostartOn());
}

void SettingsVM::reloadDevices()
{
    requestCaptureDevices(false);
    requestCurrentCaptureDevice();
    requestPlayDevices(false);
    requestCurrentPlayDevice();
}

void SettingsVM::requestCaptureDevices(bool announceCount)
{
    auto *devices = new Interactor::Action::IA_GetAudioCaptureDevices;
    connect(devices, &Interactor::Action::IA_GetAudioCaptureDevices::resultDevices, this,
            [this, announceCount](const QStringList &list) {
                m_captureDevices = list;
                Q_EMIT captureDevicesModelChanged();
                // Only the explicit reloads pass true, so the periodic poll never emits the count
                // signals.
                if (announceCount)
                    Q_EMIT reloadMicrophoneSoundDevicesCompleted(int(list.size()));
            });
    Q_EMIT inqueueAction(devices);
}

void SettingsVM::requestPlayDevices(bool announceCount)
{
    auto *devices = new Interactor::Action::IA_GetAudioPlayDevices;
    connect(devices, &Interactor::Action::IA_GetAudioPlayDevices::resultDevices, this,
            [this, announceCount](const QStringList &list) {
                m_playDevices = list;
                Q_EMIT playDevicesModelChanged();
                if (announceCount)
                    Q_EMIT reloadSpeakerSoundDevicesCompleted(int(list.size()));
            });
    Q_EMIT inqueueAction(devices);
}

void SettingsVM::requestCurrentCaptureDevice()
{
    auto *device = new Interactor::Action::IA_GetCurrentAudioCaptureDevice;
    connect(device, &Interactor::Action::IA_GetCurrentAudioCaptureDevice::resultDevice, this,
            [this](const QString &name) {
                m_currentCaptureDevice = name;
                Q_EMIT currentCaptureDeviceChanged();
            });
    Q_EMIT inqueueAction(device);
}

void SettingsVM::requestCurrentPlayDevice()
{
    auto *device = new Interactor::Action::IA_GetCurrentAudioPlayDevice;
    connect(device, &Interactor::Action::IA_GetCurrentAudioPlayDevice::resultDevice, this,
            [this](const QString &name) {
                m_currentPlayDevice = name;
                Q_EMIT currentPlayDeviceChanged();
            });
    Q_EMIT inqueueAction(device);
}

void SettingsVM::setMainTabIdxInSettings(int idx)
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_SetMainTabIdx(idx));
}

void SettingsVM::checkBatteryOptimization()
{
    auto *check = new Interactor::Action::IA_CheckBatteryOptimization;
    connect(check, &Interactor::Action::IA_CheckBatteryOptimization::batteryOptimizationStatus, this,
            [this](bool isIgnoring) {
                m_ignoringBatteryOptimisation = isIgnoring;
                Q_EMIT isIgnoringBatteryOptimisationChanged(isIgnoring);
            });
    Q_EMIT inqueueAction(check);
}

void SettingsVM::changedIncomingMultiCallsEnabled()
{
    // Sends the opposite of the held flag; when the action finishes the flag is negated again
    // instead of being re-read.
    auto *enable = new Interactor::Action::IA_EnableIncomingMultiCalls(!m_incomingMultiCallsEnabled);
    connect(enable, &Interactor::Action::IA_EnableIncomingMultiCalls::finished, this, [this] {
        m_incomingMultiCallsEnabled = !m_incomingMultiCallsEnabled;
        Q_EMIT incomingMultiCallsEnabledChanged(m_incomingMultiCallsEnabled);
    });
    Q_EMIT inqueueAction(enable);
}

void SettingsVM::changeLanguage()
{
    const QString localeName = m_languages->currentValue();
    // Nothing is sent when the picked row already is the locale in force.
    if (localeName == currentLocaleName())
        return;
    Q_EMIT inqueueAction(new Interactor::Action::IA_LanguageSettingsSetter(localeName));

    // The application object sits above this library: reached by name.
    QCoreApplication *application = QCoreApplication::instance();
    // indexOfMethod needs the normalized signature; without such a method only the stored setting
    // changes. DirectConnection runs the switch before the account request below is queued.
    if (application && application->metaObject()->indexOfMethod("setLanguage(QString)") >= 0)
        QMetaObject::invokeMethod(application, "setLanguage", Qt::DirectConnection,
                                  Q_ARG(QString, localeName));

    // The bundle's lines are named in the interface's language: an
    // administrator's is read again in the new one.
    auto *account = new Interactor::Action::IA_RequestCurrentAccount(false);
    connect(account, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &current) {
                // Only an administrator account triggers the bundle re-read; a null account or any
                // other type does nothing.
                if (current && current->type() == Model::Accounts::Base::USER_TYPE_ADMIN)
                    Q_EMIT inqueueAction(new Interactor::Action::IA_RequestCustomerBundle);
            });
    Q_EMIT inqueueAction(account);
}

void SettingsVM::changeConnection(bool disableIce)
{
    // Example: the TCP row "2" with IPv6 off gives 2 | 4 = 6, and UDP with IPv6 on gives 1.
    int flags = numberOrZero(m_transports->currentValue());
    if (!m_ipv6Enabled)
        flags |= kIpv6DisabledFlag;
    Q_EMIT inqueueAction(new Interactor::Action::IA_SetZadedodevTransport(flags));
    if (disableIce)
        setIceEnabled(false);
}

void SettingsVM::changeVoipMicGain()
{
    // The row value is the gain in dB, e.g. "-6" sends -6.
    Q_EMIT inqueueAction(new Interactor::Action::IA_SetMicGainDb(numberOrZero(m_gains->currentValue())));
}

void SettingsVM::changeNoiseSuppression()
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_SetNoiseSuppression(
        Zadedodev::NoiseSuppressionMode(numberOrZero(m_noiseSuppression->currentValue()))));
}

void SettingsVM::setAudioCaptureDevice(const QString &device)
{
    auto *set = new Interactor::Action::IA_SetAudioCaptureDevice(device);
    // Once the engine applies the device, the current device is read again, so the property shows
    // what the engine reports rather than the requested name.
    connect(set, &Interactor::Action::IA_SetAudioCaptureDevice::completed, this,
            &SettingsVM::requestCurrentCaptureDevice);
    Q_EMIT inqueueAction(set);
}

void SettingsVM::setAudioPlayDevice(const QString &device)
{
    auto *set = new Interactor::Action::IA_SetAudioPlayDevice(device);
    connect(set, &Interactor::Action::IA_SetAudioPlayDevice::completed, this,
            &SettingsVM::requestCurrentPlayDevice);
    Q_EMIT inqueueAction(set);
}

void SettingsVM::reloadMicrophoneSoundDevices()
{
    requestCaptureDevices(true);
    requestCurrentCaptureDevice();
}

void SettingsVM::reloadSpeakerSoundDevices()
{
    requestPlayDevices(true);
    requestCurrentPlayDevice();
}

void SettingsVM::requestIgnoreBatteryOptimization()
{
    auto *show = new Interactor::Action::IA_ShowBatterySettings;
    // Only a failure is reported; success emits nothing.
    connect(show, &Interactor::Action::IA_ShowBatterySettings::requested, this, [this](bool success) {
        if (!success)
            Q_EMIT openBatterySettingsFailed();
    });
    Q_EMIT inqueueAction(show);
}

QString SettingsVM::convertDeviceName(const QString &text) const
{
    return DeviceNameHelper::convert(text);
}

void SettingsVM::toggleUseSimplifiedUi()
{
    // m_useSimplifiedUi changes only through the settings getter callback given in the
    // constructor, while the page hides itself straight away.
    Q_EMIT inqueueAction(new Interactor::Action::IA_UISettingsSetter(!m_useSimplifiedUi));
    Q_EMIT hideMe();
}

void SettingsVM::makeTestCall()
{
    const QString locale = currentLocaleName();
    // The locale's start is checked case-insensitively: ru_RU picks the Russian number, and en_US
    // or an empty name picks the other.
    const QString number = locale.startsWith(QLatin1String("ru"), Qt::CaseInsensitive) ? TestCallNumberRussian
                                                                                       : TestCallNumberOther;
    qCDebug(lcViewModels) << Q_FUNC_INFO << "locale:" << locale << "number:" << number;
    Q_EMIT inqueueAction(new Interactor::Action::IA_MakeCall(number));
}

void SettingsVM::toggIce()
{
    qCDebug(lcViewModels) << Q_FUNC_INFO;
    // ICE flips through setIceEnabled, so the property moves only when that setter reports done.
    setIceEnabled(!m_iceEnabled);
}

void SettingsVM::toggIpv6()
{
    qCDebug(lcViewModels) << Q_FUNC_INFO;
    setIpv6Enabled(!m_ipv6Enabled);
}

void SettingsVM::setIceEnabled(bool enabled)
{
    qCDebug(lcViewModels) << Q_FUNC_INFO << enabled;
    auto *set = new Interactor::Action::IA_SetIceEnabled(enabled);
    connect(set, &Interactor::Action::IA_SetIceEnabled::done, this, [this, enabled] {
        m_iceEnabled = enabled;
        Q_EMIT iceEnabledChanged(enabled);
    });
    Q_EMIT inqueueAction(set);
}

void SettingsVM::setIpv6Enabled(bool enabled)
{
    qCDebug(lcViewModels) << Q_FUNC_INFO << enabled;
    // An equal value does nothing, so no transport write goes out.
    if (enabled == m_ipv6Enabled)
        return;
    // The field is set before changeConnection because that method reads it to build the IPv6 bit.
    m_ipv6Enabled = enabled;
    Q_EMIT ipv6EnabledChanged(enabled);
    changeConnection(false);
}

} // namespace ViewModel
