#pragma once

#include "activationstatus.h"
#include "calldescription.h"
#include "callerrors.h"
#include "iphonecallbacks.h"
#include "iterationpacer.h"
#include "numberrangemanager.h"
#include "registrationretry.h"
#include "tlphoneprivate.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

class PhoneThread;

namespace Platform {
class NetworkAccessibility;
}

// The engine thread's private part: iterates the core at the pace its
// IterationPacer answers (every 500 ms while idle, every 20 ms while a call,
// a registration or recent SIP traffic needs it), turns the
// library's registration reports into activation signals, keeps the account
// registered only while the program may be reached (foreground, or a call in
// progress), and re-announces the account and established calls when the
// network comes back.
class PhoneThreadPrivate : public QObject, public TLPhonePrivate, public IPhoneCallBacks
{
    Q_OBJECT
public:
    // The idle period, which a fixed interval of that length reproduces.
    static constexpr int iterationIntervalMs = int(IterationPacer::idlePeriod.count());

    explicit PhoneThreadPrivate(PhoneThread *owner);
    ~PhoneThreadPrivate() override;

    void Init(const QString &userAgentName, const QString &userAgentVersion) override;
    void Deinit() override;
    void ActivateAccount(QString identity, QString password) override;
    void DeactivateAccount() override;

    void SetBackgroundState(bool inBackground);
    void SetBackgroundRunning(bool running);
    bool GetBackgroundRunning() const { return m_backgroundRunning; }
    ActivationStatus GetActivationStatus() const { return m_activationStatus; }
    ActivationErrors::TYPE getActivationError(LinphoneAccount *account, const QString &message) const;

    // The iteration timer; running from construction on.
    void Start();
    void Stop();
    // Iterates the core at this fixed period instead of the pacer's; tests and
    // measurements use it. Zero or less returns to the pacer.
    void SetIterationInterval(int milliseconds);
    // The period the timer runs at now (zero when stopped).
    std::chrono::milliseconds IterationPeriod() const { return m_iterationPeriod; }
    // The pacer's clock; tests move time past the activity window with it.
    void SetPacerClock(IterationPacer::Clock clock);
    // The pauses before a registration that failed for the network or the
    // server is tried again; by default from five seconds up to the
    // registration period. Tests shorten them. A refusal of the credentials
    // is never tried again: the registration is switched off and the line
    // stays in error until other credentials come.
    void SetRegistrationRetryPauses(std::chrono::milliseconds first, std::chrono::milliseconds longest);
    const RegistrationRetry &GetRegistrationRetry() const { return m_registrationRetry; }

    // Hands the SIP library the name servers of the network monitor, followed
    // by two public resolvers, and answers the list it set. With no core, or
    // when the monitor knows of no name server, nothing changes and the
    // answer is empty. Nothing calls it: the library reads the system's.
    QStringList updateDnsServers();
    static const QStringList &publicDnsServers();

    // The SIP port given after "port" among the arguments; nothing when it is
    // missing or not a port number.
    static std::optional<int> sipPortFromArguments(const QStringList &arguments);

    // IPhoneCallBacks
    void setActivated(QString user, QString domain) override;
    void setActivationInProgress(QString user, QString domain) override;
    void setDeactivated(QString user, QString domain) override;
    void setActivationError(QString user, QString domain, LinphoneAccount *account, QString message) override;
    void setActivationNone(QString user, QString domain) override;
    void setCallState(LinphoneCall *call, LinphoneCallState state, const char *message) override;
    void setCallStatistics(LinphoneCall *call, const LinphoneCallStats *stats) override;
    void setReceivedMessage(LinphoneChatRoom *room, const char *from, const char *user,
                            const char *text) override;
    void setEchoCalibrationStatus(LinphoneEcCalibratorStatus status, int delay) override;
    void setFriendStatus(LinphoneFriend *contact) override;
    void needToChangePort(LinphoneCore *core, bool tcp, int port) override;
    void setTransferState(LinphoneCall *call, LinphoneCallState state) override;
    void setCallLogUpdated() override;
    void coreActivity() override;

signals:
    void activated(QString inAccount, QString inDomain);
    void activationInProgress(QString inAccount, QString inDomain);
    void deactivated(QString inAccount, QString inDomain);
    void activationRefresh(QString inAccount, QString inDomain);
    void voipPushReceivedInternal(QString voipPushId, QString cliNumber);
    void activationErrorInternal(QString errorMessage);
    void callErrorInternal(CallDescription call, CallErrors::TYPE, QString errorMessage);

protected:
    void timerEvent(QTimerEvent *event) override;
    void emptyAccoutDataError(QString identity) override;
    void AccountActivationStarted() override;
    void AccountDeactivationStarted() override;
    void SipRequestQueued() override;

private:
    void connectSignals();
    void syncRegistrationState(bool activating);
    void setActivationStatus(const ActivationStatus &status, const QString &user, const QString &domain);
    void networkStateChanged();
    // The line's SIP connections are bound to the old path: they go, and the
    // line registers again over the new one at once.
    void renewSipConnections();
    void stopMonitor();
    // Re-arms the timer when the period the engine's state asks for changed.
    void repace();
    std::chrono::milliseconds wantedPeriod() const;
    void forgetPastCalls();
    void stopRegisteringRefusedCredentials();
    IterationPacer::Facts pacingFacts() const;

    PhoneThread *m_owner = nullptr;
    NumberRangeManager m_numberRangeManager;
    int m_iterationTimer = 0;
    std::chrono::milliseconds m_iterationPeriod {0};
    std::optional<std::chrono::milliseconds> m_fixedPeriod;
    IterationPacer m_pacer;
    bool m_pastCallsKept = false;
    int m_transportPort = 10000;
    bool m_activationAnnounced = false;
    std::optional<QString> m_activatedIdentity;
    ActivationStatus m_activationStatus;
    QPointer<Platform::NetworkAccessibility> m_networkMonitor;
    bool m_backgroundRunning = false;
    // A desktop program is never sent to the background by losing focus; only
    // an explicit SetBackgroundState(true) applies the background policy.
    bool m_inBackground = false;
    bool m_signalsConnected = false;
    RegistrationRetry m_registrationRetry;
    bool m_retryPausesFixed = false;
    // The registrar refused the account's credentials; cleared by new ones or a success.
    bool m_credentialsRefused = false;
};
