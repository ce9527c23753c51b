#include "phonesettings.h"

#include "accountsmodel.h"
#include "databaselog.h"
#include "deviceinfo.h"
#include "phoneconfigurator.h"
#include "phonethread.h"
#include "remotesettings.h"
#include "settings.h"

#include <QSysInfo>

#include <functional>
#include <utility>

namespace {

const QString anyEntry = QStringLiteral("*");
// As long as the engine itself waits for a registrar.
constexpr std::chrono::milliseconds registrationWait {6000};

// An empty filter, or one holding "*", lets everything through.
bool filterPasses(const QStringList &filter, const QString &value, Qt::CaseSensitivity sensitivity)
{
    return filter.isEmpty() || filter.contains(anyEntry) || filter.contains(value, sensitivity);
}

} // namespace

PhoneSettings::PhoneSettings(AccountsModel &accounts, PhoneThread &engine, QObject *parent)
    : QObject(parent)
    , m_accounts(accounts)
    , m_engine(engine)
{
    // Queued: the engine reports from inside its call handling, which a
    // transport change (registration switched off and waited for) must not
    // run within.
    const auto afterCall = [this] {
        applyHeldSettings();
        resumeTransportSwitch();
    };
    connect(&m_engine, &PhoneThread::lastCallEnded, this, afterCall, Qt::QueuedConnection);
    connect(&m_engine, &PhoneThread::callTerminated, this, afterCall, Qt::QueuedConnection);
    connect(&m_engine, &PhoneThread::callError, this, afterCall, Qt::QueuedConnection);

    // The line is off the registrar once the engine reports it so, or when
    // the engine would have stopped waiting for the registrar.
    m_registrationWait.setSingleShot(true);
    m_registrationWait.setInterval(registrationWait);
    connect(&m_registrationWait, &QTimer::timeout, this, [this] {
        qCInfo(lcDatabase) << "no answer from the registrar in time, changing the transport all the same";
        finishTransportSwitch();
    });
    // Queued as well: the engine reports the line's state from inside the SIP
    // library's own callback, and the library must not be given new
    // transports, or have its registration switched, from within it.
    const auto lineOff = [this] {
        if (m_pendingTransport && !m_transportWaitsForCalls)
            finishTransportSwitch();
    };
    connect(&m_engine, &PhoneThread::activationNone, this, lineOff, Qt::QueuedConnection);
    connect(&m_engine, &PhoneThread::deactivated, this, lineOff, Qt::QueuedConnection);
    connect(&m_engine, &PhoneThread::activationError, this, lineOff, Qt::QueuedConnection);
}

void PhoneSettings::applyRemoteSettings(const Model::RemoteSettings &settings)
{
    qCDebug(lcDatabase) << Q_FUNC_INFO << static_cast<const QJsonObject &>(settings);

    if (!m_engine.GetCallStatuses().isEmpty()) {
        qCDebug(lcDatabase) << "active call detected, will not apply settings this time";
        m_heldDuringCall = settings;
        return;
    }
    // Whatever was held is older than this.
    m_heldDuringCall.reset();
    const Model::Accounts::AccountPtr_t account = m_accounts.currentItemCopy();
    if (!account) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << " no current account";
        return;
    }
    Settings &store = Settings::instance();
    const QString tag = settings.tag();
    if (store.remoteSettingsTag() == tag) {
        qCDebug(lcDatabase) << "settings tagged" << tag << "already saved, will not update";
        return;
    }
    if (!isMeantForThisInstallation(settings, account->workplaceId())) {
        qCDebug(lcDatabase) << Q_FUNC_INFO << "remote settings tagged" << tag
                            << "are not applicable, will not update";
        return;
    }

    // From here on a second delivery of the same object, even one arriving
    // while the registration is being switched below, is already saved.
    store.setRemoteSettingsTag(tag);
    if (const std::optional<QString> protocol = settings.transportProtocol())
        applyTransport(protocol->toLower());
    applyIceAndStun(settings);
    applyAudioDevices(settings);
}

void PhoneSettings::applyHeldSettings()
{
    if (!m_heldDuringCall || !m_engine.GetCallStatuses().isEmpty())
        return;
    const Model::RemoteSettings held = *std::exchange(m_heldDuringCall, std::nullopt);
    qCDebug(lcDatabase) << Q_FUNC_INFO << "the last call has ended, applying settings tagged" << held.tag();
    applyRemoteSettings(held);
}

bool PhoneSettings::isMeantForThisInstallation(const Model::RemoteSettings &settings,
                                               const QString &workplaceId) const
{
    if (!filterPasses(settings.workplaceFilter(), workplaceId, Qt::CaseSensitive))
        return false;
    const QStringList devices = settings.deviceFilter();
    if (!devices.isEmpty() && !devices.contains(anyEntry)) {
        const Platform::DeviceInfo device;
        if (!devices.contains(device.deviceModel(), Qt::CaseInsensitive))
            return false;
    }
    return filterPasses(settings.platformFilter(), QSysInfo::productType(), Qt::CaseInsensitive);
}

void PhoneSettings::applyTransport(const QString &protocol)
{
    Settings &store = Settings::instance();
    Transport transport;
    if (const std::optional<QString> stored = store.voipTransport()) {
        // Keeps the stored IPv6 switch.
        transport = Transport::fromString(*stored);
        transport.setPort(Transport::UDP, 0);
        transport.setPort(Transport::TCP, 0);
        transport.setPort(Transport::TLS, 0);
    }
    if (protocol == QLatin1String("tcp"))
        transport.setPort(Transport::TCP, -1);
    else if (protocol == QLatin1String("udp"))
        transport.setPort(Transport::UDP, -1);

    if (!transport.portsValid()) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "invalid protocol value:" << protocol;
        return;
    }
    qCDebug(lcDatabase) << Q_FUNC_INFO << "changing transport protocol to" << protocol;
    // Stored at once: what follows reads the transport the line is going to.
    store.setVoipTransport(transport.toString());
    switchTransport(transport);
}

void PhoneSettings::switchTransport(const Transport &transport)
{
    const ActivationStatus::STATE state = m_engine.GetActivationStatus().state();
    const bool onRegistrar =
        state == ActivationStatus::STATE_ACTIVATED || state == ActivationStatus::STATE_IN_PROGRESS;
    m_pendingTransport = transport;
    m_transportWaitsForCalls = false;
    m_engine.EnableRegister(false, false);
    if (!onRegistrar) {
        finishTransportSwitch();
        return;
    }
    if (!m_registrationWait.isActive())
        m_registrationWait.start();
}

void PhoneSettings::finishTransportSwitch()
{
    if (!m_pendingTransport)
        return;
    m_registrationWait.stop();
    if (!m_engine.GetCallStatuses().isEmpty()) {
        // A call begun while the line was leaving the registrar would be cut
        // off by a new transport, and a line left off for the whole call
        // cannot be reached by anyone else: it registers again over the old
        // transport, and the switch starts over once the last call has ended.
        qCInfo(lcDatabase)
            << "a call began while the line left the registrar, the transport changes after it";
        m_transportWaitsForCalls = true;
        m_engine.EnableRegister(true, false);
        return;
    }
    m_transportWaitsForCalls = false;
    const Transport transport = *std::exchange(m_pendingTransport, std::nullopt);
    m_engine.GetConfigurator()->SetTransport(transport);
    m_engine.EnableRegister(true, false);
}

void PhoneSettings::resumeTransportSwitch()
{
    if (!m_transportWaitsForCalls || !m_pendingTransport || !m_engine.GetCallStatuses().isEmpty())
        return;
    switchTransport(*m_pendingTransport);
}

void PhoneSettings::applyIceAndStun(const Model::RemoteSettings &settings)
{
    Settings &store = Settings::instance();
    PhoneConfigurator *configurator = m_engine.GetConfigurator();
    // ICE here needs the TCP transport. Nothing stored means the engine still
    // runs its own transport: that one decides.
    const std::optional<QString> stored = store.voipTransport();
    const Transport transport = stored ? Transport::fromString(*stored) : configurator->GetTransport();
    if (transport.port(Transport::TCP) == 0) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "TCP transport is not enabled in settings, disabling ICE";
        configurator->SetIceEnabled(false);
        configurator->SetStunEnabled(false);
        store.setVoipIceEnabled(false);
        store.setVoipStunEnabled(false);
        return;
    }
    if (const std::optional<bool> ice = settings.iceEnabled()) {
        qCDebug(lcDatabase) << Q_FUNC_INFO << (*ice ? "enabling" : "disabling") << "ICE";
        configurator->SetIceEnabled(*ice);
        configurator->SetStunEnabled(*ice);
        store.setVoipIceEnabled(*ice);
        store.setVoipStunEnabled(*ice);
    }
    if (const std::optional<QString> server = settings.stunServer()) {
        qCDebug(lcDatabase) << Q_FUNC_INFO << "settings STUN server:" << *server;
        configurator->SetStunServer(*server);
        store.setVoipStunServer(*server);
    }
}

void PhoneSettings::applyAudioDevices(const Model::RemoteSettings &settings)
{
    Settings &store = Settings::instance();
    PhoneConfigurator *configurator = m_engine.GetConfigurator();
    const auto choose = [](const QStringList &devices, const QString &part) -> QString {
        for (const QString &device : devices) {
            if (device.contains(part, Qt::CaseInsensitive))
                return device;
        }
        return {};
    };
    if (const std::optional<QString> part = settings.androidCaptureDevice()) {
        const QString device = choose(configurator->GetAudioCaptureDevices(), *part);
        if (!device.isEmpty()) {
            qCDebug(lcDatabase) << Q_FUNC_INFO << "setting capture device to" << device;
            configurator->SetAudioCaptureDevice(device);
            store.setCurrentCaptureDevice(device);
        }
    }
    if (const std::optional<QString> part = settings.androidPlayDevice()) {
        const QString device = choose(configurator->GetAudioPlayDevices(), *part);
        if (!device.isEmpty()) {
            qCDebug(lcDatabase) << Q_FUNC_INFO << "setting play device to" << device;
            configurator->SetAudioPlayDevice(device);
            store.setCurrentPlayDevice(device);
        }
    }
}
