#pragma once

#include "testsoundcard.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <mutex>

#include <linphone/core.h>

// One SIP core for tests: on 127.0.0.1 only, UDP and RTP on ports the library
// picks, storage in memory, no media plug-ins from the system, and a
// TestSoundCard in place of a sound device. It iterates itself every 10 ms on
// the thread that created it, so QSignalSpy and QTRY_* waits see its events.
//
// A peer records what it sees (call states, DTMF, re-INVITEs) and can answer
// by itself; the engine under test sets the hooks to receive the callbacks.
class SipTestCore : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QString name = QStringLiteral("peer");
        double playedToneHz = 440;
        double listenedToneHz = 1000;
        bool autoAnswer = false;
    };

    explicit SipTestCore(const Options &options, QObject *parent = nullptr);
    ~SipTestCore() override;

    LinphoneCore *core() const { return m_core; }
    TestSoundCard *soundCard() const { return m_card.get(); }
    int sipPort() const;
    // sip:user@127.0.0.1:port, to call this core directly.
    QString addressOf(const QString &user) const;

    // An account whose identity is `identity` (sip:user@domain[:port]); with
    // register on it registers at `server` with the password.
    void addAccount(const QString &identity, const QString &server, bool registerEnabled,
                    const QString &password = {});
    LinphoneRegistrationState registrationState() const { return m_registrationState; }
    int authenticationRequests() const { return m_authenticationRequests; }

    LinphoneCall *invite(const QString &uri);
    // The most recent call of this core; held until the next one or the end of the core.
    LinphoneCall *lastCall() const { return m_lastCall; }
    LinphoneCallState lastCallState() const;
    QList<LinphoneCallState> callStates() const { return m_states; }
    int remoteUpdates() const { return m_remoteUpdates; }
    QString receivedDtmf() const { return m_dtmf; }

    void setAutoAnswer(bool enabled) { m_options.autoAnswer = enabled; }
    void accept();
    void terminate();
    void pause();
    void resume();

    // Held while any of these cores iterates. An engine iterating on another
    // thread takes it too (see TLPhonePrivate::SetIterationWrapper): the SIP
    // library parses SDP with one parser for the whole process, which two
    // threads at once corrupt. These cores only try it, so a thread that
    // holds it may wait for theirs.
    static std::recursive_mutex &iterationLock();
    // Runs an iteration of a core on another thread under that lock.
    static void iterateApart(const std::function<void()> &iterate)
    {
        const std::lock_guard<std::recursive_mutex> lock(iterationLock());
        iterate();
    }

    // For the engine under test: receive the library's reports.
    std::function<void(LinphoneCall *, LinphoneCallState, const char *)> callStateHook;
    std::function<void(LinphoneCall *, const LinphoneCallStats *)> callStatsHook;

signals:
    void callStateChanged(int state);

private:
    static void onCallState(LinphoneCore *core, LinphoneCall *call, LinphoneCallState state,
                            const char *message);
    static void onCallStats(LinphoneCore *core, LinphoneCall *call, const LinphoneCallStats *stats);
    static void onDtmf(LinphoneCore *core, LinphoneCall *call, int dtmf);
    static void onRegistration(LinphoneCore *core, LinphoneAccount *account, LinphoneRegistrationState state,
                               const char *message);
    static void onAuthentication(LinphoneCore *core, LinphoneAuthInfo *info, LinphoneAuthMethod method);
    static SipTestCore *of(LinphoneCore *core);
    // Moves to another port while another socket shares the SIP port.
    void takePortOfItsOwn();
    // Ends the registrations before the core stops.
    void signOff();
    void rememberCall(LinphoneCall *call);

    Options m_options;
    QTemporaryDir m_folder;
    LinphoneCore *m_core = nullptr;
    std::unique_ptr<TestSoundCard> m_card;
    QTimer m_iteration;
    LinphoneCall *m_lastCall = nullptr;
    QList<LinphoneCallState> m_states;
    int m_remoteUpdates = 0;
    QString m_dtmf;
    LinphoneRegistrationState m_registrationState = LinphoneRegistrationNone;
    int m_authenticationRequests = 0;
};
