/*
 * Drives the SIP core behind PhoneThread. A Qt timer iterates the library at a period picked by an
 * IterationPacer or pinned by SetIterationInterval, and the period is re-picked after each
 * iteration and on activity. Library reports arrive through the EngineCallBacks interface and go
 * to the call, message and status managers, or become activation states that setActivationStatus
 * filters for repeats before emitting them through the owner. Registration is kept or dropped by
 * foreground and background state, failed registrations are retried with growing pauses unless the
 * credentials were refused, and a network monitor feeds reachability and path changes back into
 * the library.
 */
#include "phonethreadprivate.h"

#include "enginecallbacks.h"
#include "enginelog.h"
#include "networkaccessibility.h"
#include "phonethread.h"
#include "sipaddressutils.h"

#include <QCoreApplication>
#include <QTimerEvent>

#include <algorithm>
#include <vector>

PhoneThreadPrivate::PhoneThreadPrivate(PhoneThread *owner)
    : TLPhonePrivate(owner)
    , m_owner(owner)
    , m_registrationRetry([this] { RetryFailedRegistration(); }, this)
{
    // Makes this object the receiver of the library's callbacks; the destructor detaches it only
    // if it is still the one attached.
    EngineCallBacks::Wrapper::attachPhoneCallBacksIface(this);
    // The timer runs from construction, before Init; with no core yet, pacingFacts gives the pacer
    // default facts.
    Start();
}

PhoneThreadPrivate::~PhoneThreadPrivate()
{
    // Teardown runs only when a core exists: calls end and the registration is removed while the
    // owner's signals can still be emitted.
    if (GetCore()) {
        TerminateAllCalls();
        EnableRegister(false, true);
        // The number range manager lets go of the core before the core goes.
        m_numberRangeManager.Initialize(nullptr);
        stopMonitor();
        TLPhonePrivate::Deinit();
    }
    Stop();
    // The address sink's function captures this, so it is cleared before this object goes.
    SetOperatorAddressesSink({});
    // The monitor is also a child of this object; deleting it here ends its reports before the
    // callbacks are detached.
    delete m_networkMonitor.data();
    if (EngineCallBacks::Wrapper::attachedPhoneCallBacks() == this)
        EngineCallBacks::Wrapper::attachPhoneCallBacksIface(nullptr);
}

void PhoneThreadPrivate::Start()
{
    // A running timer is kept, so a second Start creates no second timer.
    if (m_iterationTimer)
        return;
    m_iterationPeriod = wantedPeriod();
    // A coarse timer may fire within about 5% of its period, e.g. 19 to 21 ms for 20 ms.
    m_iterationTimer = startTimer(m_iterationPeriod, Qt::CoarseTimer);
}

void PhoneThreadPrivate::Stop()
{
    if (m_iterationTimer)
        killTimer(m_iterationTimer);
    // A zero id and period mark the stopped state that repace and Start check.
    m_iterationTimer = 0;
    m_iterationPeriod = std::chrono::milliseconds(0);
}

void PhoneThreadPrivate::SetIterationInterval(int milliseconds)
{
    // Zero or negative hands the choice back to the pacer; 50 pins a 50 ms period.
    if (milliseconds > 0)
        m_fixedPeriod = std::chrono::milliseconds(milliseconds);
    else
        m_fixedPeriod.reset();
    repace();
}

void PhoneThreadPrivate::SetPacerClock(IterationPacer::Clock clock)
{
    // The new clock takes effect at once, as the period is re-picked with it.
    m_pacer.setClock(std::move(clock));
    repace();
}

IterationPacer::Facts PhoneThreadPrivate::pacingFacts() const
{
    IterationPacer::Facts facts;
    LinphoneCore *core = GetCore();
    // Without a core the pacer sees default facts.
    if (!core)
        return facts;
    facts.calls = linphone_core_get_calls_nb(core);
    // Any account still in progress marks the whole set as registering; the loop never clears the
    // flag once set.
    for (const bctbx_list_t *item = linphone_core_get_account_list(core); item; item = item->next) {
        if (linphone_account_get_state(static_cast<LinphoneAccount *>(item->data))
            == LinphoneRegistrationProgress)
            facts.registering = true;
    }
    return facts;
}

std::chrono::milliseconds PhoneThreadPrivate::wantedPeriod() const
{
    // A pinned period always wins over the pacer.
    return m_fixedPeriod ? *m_fixedPeriod : m_pacer.period(pacingFacts());
}

void PhoneThreadPrivate::repace()
{
    // A stopped timer stays stopped: the engine is going.
    if (!m_iterationTimer)
        return;
    // The timer is replaced only when the period changes, not after every iteration.
    if (wantedPeriod() == m_iterationPeriod)
        return;
    // Start reads the wanted period again and starts a timer with it.
    Stop();
    Start();
}

void PhoneThreadPrivate::coreActivity()
{
    // Activity is noted first, so the period picked next already counts it.
    m_pacer.noteActivity();
    repace();
}

void PhoneThreadPrivate::SipRequestQueued()
{
    coreActivity();
}

void PhoneThreadPrivate::timerEvent(QTimerEvent *event)
{
    // Only the iteration timer runs the loop; other timers of this object are ignored.
    if (event->timerId() != m_iterationTimer)
        return;
    // The library iterates first, then its call history is pruned, then the period is re-picked
    // with the facts this iteration left.
    PhoneLoop();
    forgetPastCalls();
    repace();
}

void PhoneThreadPrivate::setCallLogUpdated()
{
    // Only marks; the clearing waits for forgetPastCalls between iterations.
    m_pastCallsKept = true;
}

void PhoneThreadPrivate::forgetPastCalls()
{
    // The program keeps its own call history and never reads the library's;
    // left alone, the library holds every past call in memory and in its
    // database file, and reads them all back at the next start. Cleared
    // between iterations, never from inside the report that added one, with no
    // call left that could add to it, and again until a look finds nothing:
    // the library may still write the last call's record after reporting it.
    LinphoneCore *core = GetCore();
    if (!m_pastCallsKept || !core || linphone_core_get_calls_nb(core) > 0)
        return;
    // An empty list ends the watch; otherwise the flag stays set and each later iteration looks
    // again, so a record written after this clear is removed too.
    if (!linphone_core_get_call_logs(core)) {
        m_pastCallsKept = false;
        return;
    }
    linphone_core_clear_call_logs(core);
}

std::optional<int> PhoneThreadPrivate::sipPortFromArguments(const QStringList &arguments)
{
    //: A command-line argument, never shown: keep it as written.
    const qsizetype at = arguments.indexOf(tr("port"));
    // No argument named port, or it is the last one with no value after it.
    if (at < 0 || at + 1 >= arguments.size())
        return std::nullopt;
    bool ok = false;
    const int port = arguments.at(at + 1).toInt(&ok);
    // Only 1 to 65535 counts: "port 0", "port 70000" or "port abc" leave the port as it was.
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

void PhoneThreadPrivate::connectSignals()
{
    // Init may run more than once; connecting again would emit each signal twice.
    if (m_signalsConnected)
        return;
    m_signalsConnected = true;
    CallManager *calls = GetCallManager();
    connect(calls, &CallManager::callNew, m_owner, &PhoneThread::callTryCalling);
    connect(calls, &CallManager::callEstablished, m_owner, &PhoneThread::callEstablished);
    connect(calls, &CallManager::callPaused, m_owner, &PhoneThread::callPaused);
    connect(calls, &CallManager::callPausedByRemote, m_owner, &PhoneThread::callPausedByRemote);
    connect(calls, &CallManager::callResuming, m_owner, &PhoneThread::callResuming);
    connect(calls, &CallManager::callResumed, m_owner, &PhoneThread::callResumed);
    connect(calls, &CallManager::callTerminated, m_owner, &PhoneThread::callTerminated);
    connect(calls, &CallManager::callError, m_owner, &PhoneThread::callError);
    // Errors the engine raises itself share the owner's callError signal with the call manager's.
    connect(this, &PhoneThreadPrivate::callErrorInternal, m_owner, &PhoneThread::callError);
    connect(calls, &CallManager::callInConference, m_owner, &PhoneThread::callInConference);
    connect(calls, &CallManager::callStatisticsUpdated, m_owner, &PhoneThread::callStatisticsUpdated);
    connect(calls, &CallManager::firstCallStarted, m_owner, &PhoneThread::firstCallStarted);
    connect(calls, &CallManager::lastCallEnded, m_owner, &PhoneThread::lastCallEnded);
    connect(calls, &CallManager::firstCallActive, m_owner, &PhoneThread::firstCallActive);
    connect(calls, &CallManager::allCallsPaused, m_owner, &PhoneThread::allCallsPaused);
    MessageDeliveryManager *messages = GetMessageDeliveryManager();
    connect(messages, &MessageDeliveryManager::IncomingMessageReceived, m_owner,
            &PhoneThread::messageReceived);
    connect(messages, &ChatRoomsManager::MessageDelivered, m_owner, &PhoneThread::messageDelivered);
    connect(GetStatusManager(), &StatusManager::contactStatusChanged, m_owner,
            &PhoneThread::contactStatusChanged);
    // Activation signals reach the owner only through setActivationStatus, which drops repeats.
    connect(this, &PhoneThreadPrivate::activated, m_owner, &PhoneThread::activated);
    connect(this, &PhoneThreadPrivate::deactivated, m_owner, &PhoneThread::deactivated);
    connect(this, &PhoneThreadPrivate::activationRefresh, m_owner, &PhoneThread::activationRefresh);

    // The number range manager hears each first activation and the owner's pool replies, and the
    // owner re-emits its reinitialization.
    connect(this, &PhoneThreadPrivate::activated, &m_numberRangeManager,
            &NumberRangeManager::AccountActivated);
    connect(m_owner, &PhoneThread::NumberPool, &m_numberRangeManager, &NumberRangeManager::NumberPool);
    connect(m_owner, &PhoneThread::NumberUpdate, &m_numberRangeManager, &NumberRangeManager::NumberUpdate);
    connect(&m_numberRangeManager, &NumberRangeManager::NumberPoolReinitialized, m_owner,
            &PhoneThread::numberPoolReinitialized);
}

void PhoneThreadPrivate::Init(const QString &userAgentName, const QString &userAgentVersion)
{
    connectSignals();
    // A valid port argument replaces CONNECT_PORT before the base Init runs.
    if (const std::optional<int> port = sipPortFromArguments(QCoreApplication::arguments()))
        CONNECT_PORT = *port;
    TLPhonePrivate::Init(userAgentName, userAgentVersion);
    // Needs the core the base Init has just created.
    m_numberRangeManager.Initialize(GetCore());

    // A repeated Init replaces the earlier monitor rather than keeping two.
    delete m_networkMonitor.data();
    m_networkMonitor = new Platform::NetworkAccessibility(this);
    // The monitor may report from a thread of its own; the handler runs here.
    connect(m_networkMonitor.data(), &Platform::NetworkAccessibility::stateChanged, this,
            &PhoneThreadPrivate::networkStateChanged);
    // The same kinds of links over another address or network: the path has
    // changed all the same.
    connect(m_networkMonitor.data(), &Platform::NetworkAccessibility::pathChanged, this,
            &PhoneThreadPrivate::networkStateChanged);
    m_networkMonitor->start();
    // The path that counts is the route to the operator's hosts: a tunnel
    // that carries only the operator's network moves the line too. Told
    // after the lookup's answer is handled: a new path looks the hosts up
    // again.
    SetOperatorAddressesSink([this](const QList<QHostAddress> &addresses) {
        // The sink may be called on another thread; the queued call applies the addresses on this
        // object's thread, and skips them if the monitor is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, addresses] {
                if (m_networkMonitor)
                    m_networkMonitor->setRouteDestinations(addresses);
            },
            Qt::QueuedConnection);
    });
}

void PhoneThreadPrivate::Deinit()
{
    // Cancelled first, so no retry fires into a core being torn down.
    m_registrationRetry.cancel();
    m_numberRangeManager.Initialize(nullptr);
    stopMonitor();
    TLPhonePrivate::Deinit();
}

void PhoneThreadPrivate::stopMonitor()
{
    if (m_networkMonitor)
        m_networkMonitor->stop();
}

void PhoneThreadPrivate::networkStateChanged()
{
    LinphoneCore *core = GetCore();
    if (!core || !m_networkMonitor)
        return;
    // The library re-registers or drops its registration at its next iterations.
    coreActivity();
    if (m_networkMonitor->state() == 0) {
        linphone_core_set_network_reachable(core, false);
        return;
    }
    // Reachable again: the library registers again by itself. Reachable
    // before, the report is of another path, which the library does not
    // notice: its registration would point at the old address until its
    // next refresh, and calls to the line would not arrive meanwhile.
    const bool wasReachable = linphone_core_is_network_reachable(core);
    // Another network may have other name servers, which may answer other hosts.
    RefreshOperatorAddresses();
    // Set reachable only after the new name servers' lookup is asked for.
    linphone_core_set_network_reachable(core, true);
    if (wasReachable)
        renewSipConnections();
    // Established calls renegotiate their media over the new path.
    const CallStatusContainer calls = GetCallStatuses();
    // Only established calls, outgoing or incoming; other call states are left as they are.
    for (const CallStatusPair &call : calls) {
        if (call.callStatus == CallStatus::OUT_ESTABLISHED || call.callStatus == CallStatus::IN_ESTABLISHED)
            UpdateCall(call.callDescription.id());
    }
}

void PhoneThreadPrivate::renewSipConnections()
{
    LinphoneCore *core = GetCore();
    if (!core)
        return;
    qCInfo(lcEngine).noquote() << Q_FUNC_INFO << "the network path changed: registering again";
    // The library's own way to open its connections anew.
    linphone_core_set_sip_network_reachable(core, false);
    // Both steps happen within one call, before the next iteration.
    linphone_core_set_sip_network_reachable(core, true);
}

const QStringList &PhoneThreadPrivate::publicDnsServers()
{
    // Public resolvers added after the network's own servers as fallbacks.
    static const QStringList servers {QStringLiteral("8.8.8.8"), QStringLiteral("8.8.4.4")};
    return servers;
}

QStringList PhoneThreadPrivate::updateDnsServers()
{
    LinphoneCore *core = GetCore();
    if (!core || !m_networkMonitor)
        return {};
    const QStringList own = m_networkMonitor->getDnsServers();
    // With no servers from the network, nothing is sent and the library keeps its earlier list.
    if (own.isEmpty())
        return {};
    QStringList servers = own;
    for (const QString &server : publicDnsServers()) {
        if (!servers.contains(server))
            servers.append(server);
    }
    // The list below points into these byte arrays, so they are kept in a vector that outlives the
    // library call rather than made as temporaries.
    std::vector<QByteArray> texts;
    for (const QString &server : std::as_const(servers))
        texts.push_back(server.toLatin1());
    bctbx_list_t *list = nullptr;
    for (QByteArray &text : texts)
        list = bctbx_list_append(list, text.data());
    // The library copies the list.
    linphone_core_set_dns_servers(core, list);
    // Frees only the list cells; the text stays owned by texts.
    bctbx_list_free(list);
    qCInfo(lcEngine).noquote() << Q_FUNC_INFO << servers.join(QStringLiteral(", "));
    return servers;
}

void PhoneThreadPrivate::ActivateAccount(QString identity, QString password)
{
    // A second activation is refused while an account is active; it must be deactivated first.
    if (!IsAccountDeactivated()) {
        qCWarning(lcEngine).noquote()
            << Q_FUNC_INFO << QStringLiteral(" inAccount = ") + identity << " is already activated";
        return;
    }
    qCInfo(lcEngine).noquote() << Q_FUNC_INFO << QStringLiteral(" inAccount = ") + identity;
    TLPhonePrivate::ActivateAccount(identity, password);
    // The base may leave the account deactivated, and then nothing is recorded.
    if (IsAccountDeactivated())
        return;
    // Kept so DeactivateAccount can report deactivation for the same user and domain.
    m_activatedIdentity = identity;
    // true: in the background without running, the state becomes none instead of registering.
    syncRegistrationState(true);
}

void PhoneThreadPrivate::DeactivateAccount()
{
    qCInfo(lcEngine).noquote() << Q_FUNC_INFO;
    m_registrationRetry.cancel();
    TLPhonePrivate::DeactivateAccount();
    // Only an account activated here is reported as deactivated.
    if (m_activatedIdentity) {
        const ProxyToUserDomainConverter names(*m_activatedIdentity);
        setActivationStatus(ActivationStatus::STATE_DEACTIVATED, names.user(), names.domain());
        m_activatedIdentity.reset();
    }
}

void PhoneThreadPrivate::emptyAccoutDataError(QString identity)
{
    qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "Account or password is empty";
    const ProxyToUserDomainConverter names(identity);
    emit m_owner->activationError(names.user(), names.domain(),
                                  ActivationErrors::ACTIVATION_EMPTY_CREDENTIALS_ERROR);
}

void PhoneThreadPrivate::AccountActivationStarted()
{
    // Each new activation starts unannounced, so its first success emits activated rather than
    // activationRefresh, and forgets refused credentials.
    m_activationAnnounced = false;
    m_credentialsRefused = false;
}

void PhoneThreadPrivate::AccountDeactivationStarted()
{
    m_activationAnnounced = false;
    m_credentialsRefused = false;
}

void PhoneThreadPrivate::syncRegistrationState(bool activating)
{
    if (!GetCore() || IsAccountDeactivated()) {
        qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "Not initialized or account deactivated!";
        return;
    }
    // In the foreground, or allowed to run in the background: keep the registration on.
    if (!m_inBackground || m_backgroundRunning) {
        EnableRegister(true, false);
        return;
    }
    // Activating in the background without running reports none and does not register.
    if (activating) {
        const ProxyToUserDomainConverter names(m_activatedIdentity.value_or(QString()));
        setActivationStatus(ActivationStatus::STATE_NONE, names.user(), names.domain());
        return;
    }
    // Any live call keeps the registration; it is removed only once no call remains.
    if (!GetCallStatuses().isEmpty())
        return;
    qCInfo(lcEngine).noquote() << Q_FUNC_INFO << " removing SIP registration (in background and no calls)";
    EnableRegister(false, true);
}

void PhoneThreadPrivate::SetBackgroundState(bool inBackground)
{
    qCInfo(lcEngine).noquote() << Q_FUNC_INFO << " inBackground = "
                               << (inBackground ? QStringLiteral("true") : QStringLiteral("false"));
    // An unchanged value returns before any registration change.
    if (inBackground == m_inBackground)
        return;
    m_inBackground = inBackground;
    syncRegistrationState(false);
}

void PhoneThreadPrivate::SetBackgroundRunning(bool running)
{
    qCInfo(lcEngine).noquote() << Q_FUNC_INFO << " inBackgroundRunning = "
                               << (running ? QStringLiteral("true") : QStringLiteral("false"));
    if (running == m_backgroundRunning)
        return;
    m_backgroundRunning = running;
    syncRegistrationState(false);
}

void PhoneThreadPrivate::setActivationStatus(const ActivationStatus &status, const QString &user,
                                             const QString &domain)
{
    qCDebug(lcEngine).noquote() << Q_FUNC_INFO << int(status.state());
    // A status equal to the last one emits nothing, so each signal marks a change.
    if (status == m_activationStatus)
        return;
    switch (status.state()) {
    case ActivationStatus::STATE_ACTIVATED:
        // Later successes emit activationRefresh until an activation or deactivation start resets
        // the flag.
        if (m_activationAnnounced) {
            emit activationRefresh(user, domain);
        } else {
            m_activationAnnounced = true;
            emit activated(user, domain);
        }
        break;
    case ActivationStatus::STATE_IN_PROGRESS:
        emit m_owner->activationInProgress(user, domain);
        break;
    case ActivationStatus::STATE_ERROR: {
        // An error status without a type counts as other error.
        const ActivationErrors::TYPE error =
            status.error().value_or(ActivationErrors::ACTIVATION_OTHER_ERROR);
        emit m_owner->activationError(user, domain, error);
        emit activationErrorInternal(ActivationErrors::getStringType(error));
        break;
    }
    case ActivationStatus::STATE_NONE:
        emit m_owner->activationNone(user, domain);
        break;
    case ActivationStatus::STATE_DEACTIVATED:
        emit deactivated(user, domain);
        break;
    }
    // Stored only after the signals have been emitted.
    m_activationStatus = status;
}

ActivationErrors::TYPE PhoneThreadPrivate::getActivationError(LinphoneAccount *account,
                                                              const QString &message) const
{
    // A null account counts as no reason from the library.
    switch (account ? linphone_account_get_error(account) : LinphoneReasonNone) {
    case LinphoneReasonNone:
        // Without a library reason only the exact text "Server Internal Error" gets its own type.
        return message == QLatin1String("Server Internal Error")
            ? ActivationErrors::ACTIVATION_SERVER_INTERNAL_ERROR
            : ActivationErrors::ACTIVATION_OTHER_ERROR;
    case LinphoneReasonNoResponse:
        return ActivationErrors::ACTIVATION_NO_RESPONSE_ERROR;
    case LinphoneReasonForbidden:
    // Both codes mean refused credentials, which setActivationError answers by stopping
    // registration instead of retrying.
    case LinphoneReasonUnauthorized:
        return ActivationErrors::ACTIVATION_BAD_CREDENTIALS_ERROR;
    default:
        return ActivationErrors::ACTIVATION_OTHER_ERROR;
    }
}

void PhoneThreadPrivate::setActivated(QString user, QString domain)
{
    // Success resets the retry pauses and forgets refused credentials, so a later none is shown as
    // none.
    m_registrationRetry.succeeded();
    m_credentialsRefused = false;
    setActivationStatus(ActivationStatus::STATE_ACTIVATED, user, domain);
}

void PhoneThreadPrivate::setActivationInProgress(QString user, QString domain)
{
    // Each new registration may go to other hosts of the operator.
    RefreshOperatorAddresses();
    setActivationStatus(ActivationStatus::STATE_IN_PROGRESS, user, domain);
}

void PhoneThreadPrivate::setDeactivated(QString user, QString domain)
{
    setActivationStatus(ActivationStatus::STATE_DEACTIVATED, user, domain);
}

void PhoneThreadPrivate::setActivationError(QString user, QString domain, LinphoneAccount *account,
                                            QString message)
{
    const ActivationErrors::TYPE error = getActivationError(account, message);
    if (error == ActivationErrors::ACTIVATION_BAD_CREDENTIALS_ERROR) {
        // The registrar refused these credentials: sent again they are
        // refused again. The line stays in error until the account's owner
        // brings other credentials, and its registration is switched off,
        // or the library would send them again a minute later, and every
        // minute after. Not from inside the library's report: queued.
        m_registrationRetry.cancel();
        m_credentialsRefused = true;
        QMetaObject::invokeMethod(this, &PhoneThreadPrivate::stopRegisteringRefusedCredentials,
                                  Qt::QueuedConnection);
    } else {
        // The library gives up on some failures and retries others a minute
        // later whatever came before; the engine tries again itself, soon
        // after a first failure and never later than one registration period.
        if (!m_retryPausesFixed)
            m_registrationRetry.setLongestPause(std::chrono::seconds(std::max(RegistrationPeriod(), 1)));
        m_registrationRetry.failed();
    }
    // The error type is turned into an error status here.
    setActivationStatus(error, user, domain);
}

void PhoneThreadPrivate::stopRegisteringRefusedCredentials()
{
    // Runs queued, so the state may have moved on: if the credentials were replaced or the
    // registration is no longer failed, it stays on.
    if (!m_credentialsRefused || GetRegistrationState() != RegistrationFailed)
        return;
    qCInfo(lcEngine).noquote() << Q_FUNC_INFO
                               << "the registrar refused the credentials: not registering again";
    EnableRegister(false, false);
}

void PhoneThreadPrivate::SetRegistrationRetryPauses(std::chrono::milliseconds first,
                                                    std::chrono::milliseconds longest)
{
    // Once fixed, setActivationError no longer derives the longest pause from the registration
    // period.
    m_retryPausesFixed = true;
    m_registrationRetry.setPauses(first, longest);
}

void PhoneThreadPrivate::setActivationNone(QString user, QString domain)
{
    // A location error, and refused credentials, outlive the library's own
    // view of the registration.
    const std::optional<ActivationErrors::TYPE> error = m_activationStatus.error();
    // A refused-credentials error followed by the library's none stays shown as that error; a none
    // after a no-response error becomes none.
    if (m_activationStatus.state() == ActivationStatus::STATE_ERROR && error
        && (ActivationErrors::isGeolocationError(*error)
            || (m_credentialsRefused && *error == ActivationErrors::ACTIVATION_BAD_CREDENTIALS_ERROR))) {
        setActivationStatus(*error, user, domain);
        return;
    }
    setActivationStatus(ActivationStatus::STATE_NONE, user, domain);
}

void PhoneThreadPrivate::setCallState(LinphoneCall *call, LinphoneCallState state, const char *message)
{
    // Call state reports pass unchanged to the call manager, whose signals connectSignals wired to
    // the owner.
    GetCallManager()->ProcessCallState(call, state, message);
}

void PhoneThreadPrivate::setCallStatistics(LinphoneCall *call, const LinphoneCallStats *stats)
{
    GetCallManager()->ProcessCallStatistics(call, stats);
}

void PhoneThreadPrivate::setEchoCalibrationStatus(LinphoneEcCalibratorStatus status, int)
{
    switch (status) {
    case LinphoneEcCalibratorInProgress:
        emit m_owner->echoCalibrationInProgress();
        break;
    case LinphoneEcCalibratorDone:
        emit m_owner->echoCalibrationDone();
        break;
    case LinphoneEcCalibratorFailed:
        emit m_owner->echoCalibrationFailed();
        break;
    // Other calibrator states emit nothing.
    default:
        break;
    }
}

void PhoneThreadPrivate::needToChangePort(LinphoneCore *core, bool, int)
{
    if (!core)
        return;
    // Each request moves the UDP port one up from the last one tried, e.g. 5060 to 5061; the other
    // two arguments are ignored.
    ++m_transportPort;
    LinphoneTransports *transports = linphone_core_get_transports(core);
    linphone_transports_set_udp_port(transports, m_transportPort);
    linphone_core_set_transports(core, transports);
    // The transports object was returned with a reference of its own, released once applied.
    linphone_transports_unref(transports);
}

void PhoneThreadPrivate::setReceivedMessage(LinphoneChatRoom *room, const char *from, const char *user,
                                            const char *text)
{
    // Incoming messages go to the message manager, whose signal the owner re-emits as
    // messageReceived.
    GetMessageDeliveryManager()->ProcessIncomingMessage(room, from, user, text);
}

void PhoneThreadPrivate::setFriendStatus(LinphoneFriend *contact)
{
    GetStatusManager()->ProcessIncomingStatus(contact);
}

void PhoneThreadPrivate::setTransferState(LinphoneCall *call, LinphoneCallState state)
{
    // Transfer reports go to the call manager alongside ordinary call states.
    GetCallManager()->ProcessTransferState(call, state);
}
