// The facade's engine wiring: the engine brought up with the stored settings,
// kept in step with the account controller, and every call end recorded.
#include "interactor.h"

#include "accountavatarmanager.h"
#include "accountcontroller.h"
#include "accountsmodel.h"
#include "calldescription.h"
#include "calleventsdbsaver.h"
#include "configpath.h"
#include "historymanager.h"
#include "interactorlog.h"
#include "osdetector.h"
#include "phoneactivationobserver.h"
#include "phoneconfigurator.h"
#include "phonedefaultparams.h"
#include "phonesettings.h"
#include "phoneterminateparams.h"
#include "phonethread.h"
#include "productapplicationsettings.h"
#include "remotesettings.h"
#include "settings.h"

#include <QCoreApplication>

namespace Interactor {

namespace {

// The automatic connections of this file are made once, however often the
// start-up asks: a second handler would register the line twice.
constexpr auto once = Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection);
// With DirectConnection the slot runs in the emitting thread at the moment of emission, whatever
// thread the facade lives in.
constexpr auto onceDirect = Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection);

// Reads one product property, passing an empty QVariant as the default, as text.
QString productText(ProductApplicationSettings::Properties property)
{
    return ProductApplicationSettings::instance()->pValueP(property, QVariant()).toString();
}

} // namespace

// The assert catches a missing configurator only in debug builds. In release builds the reference
// is taken as is.
PhoneConfigurator &Interactor::configurator()
{
    PhoneConfigurator *configurator = phone().GetConfigurator();
    Q_ASSERT(configurator);
    return *configurator;
}

// Built on first use from the accounts model and the engine. Each later call returns the same
// object.
PhoneSettings &Interactor::phoneSettings()
{
    if (!m_phoneSettings) {
        AccountsModel &accounts = accountsModel();
        m_phoneSettings = std::make_unique<PhoneSettings>(accounts, phone(), this);
    }
    return *m_phoneSettings;
}

CallEventsDBSaver &Interactor::callEventsDBSaver()
{
    if (!m_callEventsDBSaver) {
        // The saver asks for the account id whenever it writes. With no current account it gets
        // -1, so events recorded then carry -1 as their account.
        m_callEventsDBSaver = std::make_unique<CallEventsDBSaver>([current = currentAccountSource()] {
            const QSharedPointer<const Model::Accounts::Base> account = current();
            return account ? account->id() : -1;
        });
        HistoryManager &history = historyManager();
        // Every event the saver writes also reaches the history manager, which is how the history
        // views learn of a new call.
        connect(m_callEventsDBSaver.get(), &CallEventsDBSaver::eventAdded, &history,
                &HistoryManager::addHistoryEvent);
    }
    return *m_callEventsDBSaver;
}

// When set, this player replaces the default SoundPlayer for the busy and unavailable tones in
// answerCallFailure.
void Interactor::setFailureTonePlayer(FailureTonePlayer player)
{
    m_failureTonePlayer = std::move(player);
}

void Interactor::initializePhoneCallEvents()
{
    PhoneThread &engine = phone();
    // For each call end the history is written before anything else hears of
    // it: the connections run in the order they were made.
    connect(&engine, &PhoneThread::callTerminated, this, &Interactor::saveTerminatedCall, once);
    connect(&engine, &PhoneThread::callError, this, &Interactor::saveFailedCall, once);
    // Quality counting and failure tones run directly in the engine's emitting thread.
    // UniqueConnection stops a repeated start-up from adding a second handler.
    connect(&engine, &PhoneThread::callTerminated, this, &Interactor::countCallQuality, onceDirect);
    connect(&engine, &PhoneThread::callError, this, &Interactor::answerCallFailure, onceDirect);
}

void Interactor::initializePhone()
{
    AccountController &controller = accountController();
    connect(&controller, &AccountController::sipCredentials, this, &Interactor::activateAccount, once);
    connect(&controller, &AccountController::authorized, &accountAvatarManager(),
            &AccountAvatarManager::Request, once);
    connect(&controller, &AccountController::error, this, &Interactor::deactivateAccountOnError, once);
    connect(&controller, &AccountController::accountBillingChanged, this,
            &Interactor::disableIceOnBillingChange, once);
    connect(&controller, &AccountController::newRemoteSettingsReceived, &phoneSettings(),
            &PhoneSettings::applyRemoteSettings, once);
    connect(&phone(), &PhoneThread::activationError, this, &Interactor::refetchRefusedSipCredentials, once);

    // Brought in step with the engine's current state before the engine is possibly initialized
    // below.
    phoneActivationObserver().syncState();

    PhoneThread &engine = phone();
    // The engine is set up only once per process. A later start-up only renews the unique
    // connections above and emits phoneInitialized again.
    if (!engine.IsInitialized()) {
        const QString userAgentName = productText(ProductApplicationSettings::SipUserAgent);
        openVoipLog();
        // The version sent is the OS type and the application version joined by a dash. For
        // example, type X and version 2.0 give X-2.0.
        const QString userAgentVersion =
            QStringLiteral("%1-%2").arg(OsDetector().GetOsType(), QCoreApplication::applicationVersion());
        engine.Init(userAgentName, userAgentVersion);
        // A desktop program keeps its line while its window is in the
        // background or hidden.
        engine.SetBackgroundState(false);
        // The stored settings are applied only after Init, because the configurator belongs to the
        // initialized engine.
        applyNetworkAndMediaSettings();
        initializeCodecsPriority();
        setAudioCaptupePlayDevices();
    }
    // Emitted whether or not Init ran, so the start-up stage waiting on this signal completes in
    // either case.
    emit phoneInitialized();
}

// Before the SIP core exists, so that its start is in the log. The log
// always goes to this run's log folder; a stored folder of another run (or
// another home) is brought up to date.
void Interactor::openVoipLog()
{
    Settings &settings = Settings::instance();
    const int filesCount = settings.voipLoggingFilesCount();
    const int mask = settings.voipLoggingMask();
    // A files count of zero or less means VoIP logging is off. The engine is not told anything,
    // and the stored settings are left unchanged.
    if (filesCount <= 0)
        return;
    const QString folder = ConfigPath().logsPath();
    configurator().SetLogging(folder, mask, filesCount);
    // The settings are written back only when the stored folder differs, so a start in the same
    // folder writes nothing.
    if (settings.voipLoggingDirectory() != folder)
        settings.setVoipLogging(folder, mask, filesCount);
}

void Interactor::applyNetworkAndMediaSettings()
{
    Settings &settings = Settings::instance();
    PhoneConfigurator &media = configurator();
    // Each optional setting is applied only when stored. Otherwise the engine keeps its own
    // default for it.
    if (const std::optional<QString> transport = settings.voipTransport())
        media.SetTransport(Transport::fromString(*transport));
    if (const std::optional<int> gain = settings.voipMicGainDb())
        media.SetMicGainDb(float(*gain));
    if (const std::optional<int> mode = settings.noiseSuppressionMode())
        media.SetNoiseSuppressionMode(Zadedodev::NoiseSuppressionMode(*mode));
    if (const std::optional<bool> multiCalls = settings.incomingMultiCallsEnabled())
        phone().EnableIncomingMultiCalls(*multiCalls);
    // ICE and STUN stay off unless the user or the operator switched them on.
    media.SetIceEnabled(settings.voipIceEnabled().value_or(false));
    media.SetStunEnabled(settings.voipStunEnabled().value_or(false));
    const std::optional<QString> stunServer = settings.voipStunServer();
    // A stored STUN server wins. Otherwise the product's configured ICE STUN server is used.
    media.SetStunServer(stunServer ? *stunServer : productText(ProductApplicationSettings::IceStunServer));
}

// Merges stored codec order into the engine's list. Example: engine {A:1, B:2, C:3}, stored B
// (priority 5, disabled) and D (priority 9). D is skipped, B is inserted with 5 and disabled, then
// A:1 and C:3 are added with engine priorities, giving {B:5, A:1, C:3}.
void Interactor::initializeCodecsPriority()
{
    PhoneConfigurator &media = configurator();
    PhoneContainers::CodecPriorityContainer engineCodecs = media.GetCodecList();
    PhoneContainers::CodecPriorityContainer merged;
    const QList<Codec_t> stored = Settings::instance().codecs();
    for (const Codec_t &codec : stored) {
        if (!engineCodecs.contains(codec.name))
            continue;
        merged.insert(codec.name, codec.priority);
        engineCodecs.remove(codec.name);
        // Only codecs named in the stored list have their enabled state set. The others keep
        // whatever the engine has.
        media.EnableCodec(codec.name, codec.enabled);
    }
    for (auto it = engineCodecs.cbegin(); it != engineCodecs.cend(); ++it)
        merged.insert(it.key(), it.value());
    media.ResortAudioCodecs(merged);
}

namespace {

// The stored device when the engine lists it, else the engine's first (the
// system default), which is then stored.
struct DeviceRule
{
    // The device name from the settings. It is empty when nothing has been stored yet.
    QString stored;
    QString current;
    std::function<QStringList()> devices;
    std::function<void(const QString &)> select;
    std::function<void(const QString &)> store;
    const char *changedLog;
    const char *initialLog;

    // Examples: stored Mic equals current Mic, so nothing is done. Stored Mic is not listed among
    // [Default, USB], so Default is selected, stored, and logged with changedLog. Nothing is
    // stored, so the first device is chosen with initialLog. An empty list changes nothing and
    // keeps the stored name.
    void apply() const
    {
        if (!stored.isEmpty() && stored == current)
            return;
        const QStringList listed = devices();
        if (!stored.isEmpty() && listed.contains(stored)) {
            select(stored);
            return;
        }
        if (listed.isEmpty())
            return;
        const QString first = listed.constFirst();
        select(first);
        store(first);
        qCDebug(lcInteractor).nospace().noquote()
            << (stored.isEmpty() ? initialLog : changedLog) << first << ">";
    }
};

} // namespace

// Capture and play devices follow the same DeviceRule. After that, the remaining media settings
// are pushed from the stored settings.
void Interactor::setAudioCaptupePlayDevices()
{
    Settings &settings = Settings::instance();
    PhoneConfigurator &media = configurator();
    DeviceRule {settings.captureDevice(),
                media.GetCurrentAudioCaptureDevice(),
                [&media] { return media.GetAudioCaptureDevices(); },
                [&media](const QString &name) { media.SetAudioCaptureDevice(name); },
                [&settings](const QString &name) { settings.setCurrentCaptureDevice(name); },
                "set capture device as  <",
                "initially set capture device as <"}
        .apply();
    DeviceRule {settings.playDevice(),
                media.GetCurrentAudioPlayDevice(),
                [&media] { return media.GetAudioPlayDevices(); },
                [&media](const QString &name) { media.SetAudioPlayDevice(name); },
                [&settings](const QString &name) { settings.setCurrentPlayDevice(name); },
                "set play device as  <",
                "initially set play device as <"}
        .apply();

    media.enableSystemEchoCancellation(settings.echoSupression());
    media.SetPlayLevel(settings.playDeviceVolume());
    media.SetRingFile(PhoneDefaultParams::RingFile());
    media.SetRingbackFile(PhoneDefaultParams::RingBackFile());
    // Later changes of the call-sound setting toggle the ring file. The call below applies the
    // current value right away.
    connect(&settings, &Settings::isCallSoundChanged, this, &Interactor::switchRingTone, once);
    switchRingTone(settings.isCallSound());
    media.SetRecordDirectory(settings.recordDirectory());
    const bool recordEnabled = settings.isRecordEnabled();
    // Recording on every call is enabled only when recording itself is enabled. For example,
    // record-on-call on with recording off gives false for both.
    media.EnableRecording(recordEnabled, recordEnabled && settings.isRecordOnCall());
}

void Interactor::switchRingTone(bool on)
{
    // No file, no ring: incoming calls then only show.
    configurator().SetRingFile(on ? PhoneDefaultParams::RingFile() : QString());
}

// When the engine already holds a valid activated account for these credentials, nothing happens.
// Otherwise the old registration is dropped before the new one, so two lines never coexist.
void Interactor::activateAccount(const QString &identity, const QString &password)
{
    PhoneThread &engine = phone();
    if (engine.CheckValidActivatedAccount(identity, password))
        return;
    engine.DeactivateAccount();
    engine.ActivateAccount(identity, password);
}

void Interactor::deactivateAccountOnError(int error)
{
    // A missing push token leaves the line usable.
    if (error == AccountController::PushTokenError)
        return;
    PhoneThread &engine = phone();
    // Deactivation is skipped when the account is already deactivated, so repeated controller
    // errors cause a single deactivation.
    if (!engine.IsAccountDeactivated())
        engine.DeactivateAccount();
}

void Interactor::refetchRefusedSipCredentials(const QString &, const QString &, ActivationErrors::TYPE error)
{
    // Only the current account's line registers, so its refusal is the
    // current account's.
    if (error == ActivationErrors::ACTIVATION_BAD_CREDENTIALS_ERROR)
        accountController().onSipCredentialsRefused();
}

void Interactor::disableIceOnBillingChange(const QString &billing)
{
    Settings &settings = Settings::instance();
    // A "zel" billing keeps ICE as it is, and when ICE is already off there is nothing to undo.
    // Otherwise both the stored settings and the engine turn ICE and STUN off, so the next start
    // keeps them off too.
    if (billing == QLatin1String("zel") || !settings.voipIceEnabled().value_or(false))
        return;
    qCDebug(lcInteractor).noquote()
        << "Interactor, accountBillingChanged disable ICE and STUN, as not zel billing.";
    settings.setVoipIceEnabled(false);
    settings.setVoipStunEnabled(false);
    configurator().SetIceEnabled(false);
    configurator().SetStunEnabled(false);
}

bool Interactor::keepsLocalHistory() const
{
    // Accounts billed "itl" are shown the cloud call history instead.
    const QSharedPointer<Model::Accounts::Base> account = currentAccountCopy();
    // With no current account, local history is kept. The comparison ignores case, so a billing of
    // "ITL" also turns local history off.
    return !account || account->billing().toLower() != QLatin1String("itl");
}

void Interactor::saveTerminatedCall(const CallDescription &call, const QString &dtmf,
                                    const PhoneTerminateParams &params)
{
    if (keepsLocalHistory())
        callEventsDBSaver().callTerminated(call, dtmf, params);
}

void Interactor::saveFailedCall(const CallDescription &call, CallErrors::TYPE error, const QString &message)
{
    if (keepsLocalHistory())
        callEventsDBSaver().callError(call, error, message);
}

void Interactor::countCallQuality(const CallDescription &call, const QString &,
                                  const PhoneTerminateParams &params)
{
    // A call that ends without metrics leaves the best-calls count untouched.
    const std::optional<PhoneTerminateParams::CallMetrics> metrics = params.callMetrics();
    if (!metrics)
        return;
    qCInfo(lcInteractor).noquote() << QStringLiteral("Call with ID = %1 has terminated with metrics: %2")
                                          .arg(call.id(),
                                               PhoneTerminateParams::CallMetrics2TextDescription(*metrics));
    // Only an average above 4.4 counts as a best call. Exactly 4.4 resets the streak.
    if (metrics->qualityAvg > 4.4f)
        accountIncrementBestCallsCount();
    else
        accountResetBestCallsCount();
}

void Interactor::answerCallFailure(const CallDescription &call, CallErrors::TYPE error, const QString &)
{
    // These push and geolocation failures reset the best-calls count and never play a tone,
    // whatever the call's direction.
    switch (error) {
    case CallErrors::ACTIVATION_ERROR_AFTER_VOIPPUSH:
    case CallErrors::NO_INVITE_TIMEOUT_AFTER_VOIPPUSH:
    case CallErrors::NO_GEOLOCATION_PROVIDER:
    case CallErrors::NO_GEOLOCATION_ACCESS:
    case CallErrors::NO_GEOLOCATION_BACKGROUND_ACCESS:
        accountResetBestCallsCount();
        return;
    default:
        break;
    }
    // Incoming failures are silent. For outgoing calls, only BUSY and TEMPORARILY_UNAVAILABLE map
    // to a tone, and every other error plays nothing.
    if (call.direction() != CallDescription::OUTGOING)
        return;
    std::optional<SoundPlayer::TYPE> tone;
    if (error == CallErrors::BUSY)
        tone = SoundPlayer::PHONE_BUSY;
    else if (error == CallErrors::TEMPORARILY_UNAVAILABLE)
        tone = SoundPlayer::PHONE_NOT_AVAILABLE;
    if (!tone)
        return;
    if (m_failureTonePlayer)
        m_failureTonePlayer(*tone);
    else
        (new SoundPlayer(*tone, this))->playAndDeleteLater();
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<PhoneSettings> &member)
{
    bindGetter(member, &Interactor::phoneSettings);
}

template<> void Interactor::access(PrivateAccessor::PrivateMember<CallEventsDBSaver> &member)
{
    bindGetter(member, &Interactor::callEventsDBSaver);
}

} // namespace Interactor
