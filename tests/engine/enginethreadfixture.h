#pragma once

#include "peerwaits.h"
#include "phoneactivationobserver.h"
#include "phonethread.h"
#include "phonethreadprivate.h"
#include "siptestcore.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <memory>

// The engine object as the program runs it, iterated every 20 ms so that tests
// need not wait for the product's coarse 500 ms steps, with its activation
// observer and a log of the activation signals in order.
struct EngineThreadFixture
{
    explicit EngineThreadFixture(int iterationMs = 20)
    {
        engine.d_func()->SetIterationInterval(iterationMs);
        engine.Init(QStringLiteral("zelphone-test"), QStringLiteral("Linux-1.0"));
        observer = std::make_unique<PhoneActivationObserver>(&engine);
        const auto log = [this](const char *name) {
            return [this, name] {
                activationSignals.append(QString::fromLatin1(name));
            };
        };
        QObject::connect(&engine, &PhoneThread::activated, &engine, log("activated"));
        QObject::connect(&engine, &PhoneThread::activationInProgress, &engine, log("activationInProgress"));
        QObject::connect(&engine, &PhoneThread::deactivated, &engine, log("deactivated"));
        QObject::connect(&engine, &PhoneThread::activationError, &engine, log("activationError"));
        QObject::connect(&engine, &PhoneThread::activationNone, &engine, log("activationNone"));
        QObject::connect(&engine, &PhoneThread::activationRefresh, &engine, log("activationRefresh"));
        QObject::connect(observer.get(), &PhoneActivationObserver::activationStateChanged, &engine,
                         [this](PhoneActivationObserver::ActivationState state) { states.append(state); });
    }

    // Before the engine: it still reports while it goes.
    QStringList activationSignals;
    QList<PhoneActivationObserver::ActivationState> states;
    PhoneThread engine;
    std::unique_ptr<PhoneActivationObserver> observer;
};

// What the registrar says of a user's binding. A probe that hears nothing in
// time, or a refusal other than "not found", learns nothing: never "not known".
enum class RegistrarAnswer { Known, NotKnown, OtherRefusal, NoAnswer };

inline char *toString(RegistrarAnswer answer)
{
    switch (answer) {
    case RegistrarAnswer::Known:
        return qstrdup("known");
    case RegistrarAnswer::NotKnown:
        return qstrdup("not known");
    case RegistrarAnswer::OtherRefusal:
        return qstrdup("refused, but not as unknown");
    case RegistrarAnswer::NoAnswer:
        break;
    }
    return qstrdup("no answer in time");
}

// Whether the registrar at `port` has a binding for `user`: a probe calls the
// user through it and sees either the registrar's 404 or the call going on.
inline RegistrarAnswer registrarAnswer(int port, const QString &user)
{
    SipTestCore probe({QStringLiteral("probe")});
    if (!probe.invite(QStringLiteral("sip:%1@127.0.0.1:%2").arg(user).arg(port)))
        return RegistrarAnswer::NoAnswer;
    const auto settled = [&probe] {
        switch (probe.lastCallState()) {
        case LinphoneCallStateOutgoingRinging:
        case LinphoneCallStateOutgoingEarlyMedia:
        case LinphoneCallStateConnected:
        case LinphoneCallStateStreamsRunning:
        case LinphoneCallStateError:
        case LinphoneCallStateEnd:
        case LinphoneCallStateReleased:
            return true;
        default:
            return false;
        }
    };
    RegistrarAnswer answer = RegistrarAnswer::NoAnswer;
    if (QTest::qWaitFor(settled, PeerWaits::kTimeoutMs)) {
        const QList<LinphoneCallState> states = probe.callStates();
        const bool reached = std::any_of(states.begin(), states.end(), [](LinphoneCallState state) {
            return state == LinphoneCallStateOutgoingRinging || state == LinphoneCallStateOutgoingEarlyMedia
                || state == LinphoneCallStateConnected || state == LinphoneCallStateStreamsRunning;
        });
        if (reached)
            answer = RegistrarAnswer::Known;
        else if (linphone_call_get_reason(probe.lastCall()) == LinphoneReasonNotFound)
            answer = RegistrarAnswer::NotKnown;
        else
            answer = RegistrarAnswer::OtherRefusal;
    }
    probe.terminate();
    // The probe's call is over before the probe goes; a call that does not end is ended by its going.
    static_cast<void>(QTest::qWaitFor(
        [&probe] {
            const LinphoneCallState state = probe.lastCallState();
            return state == LinphoneCallStateEnd || state == LinphoneCallStateReleased
                || state == LinphoneCallStateError;
        },
        2000));
    return answer;
}
