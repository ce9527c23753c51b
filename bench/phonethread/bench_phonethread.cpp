// What the engine's core iteration period costs a call on loopback: the engine
// object registered at a kamailio registrar places calls to a peer core that
// answers at once, and answers calls from it, with the core iterated every
// 500 ms (the period before the pacer), every 20 ms, and at the pacer's period
// (the product's). Paced, every step starts from an idle engine, the activity
// window of the last call over. Medians of several calls, and the slowest ring:
//  - set-up: dial to established media at the engine;
//  - ring: the peer's INVITE to the engine's incoming-call signal;
//  - answer: the engine's accept to established media at the peer.
#include "benchfigures.h"
#include "calldescription.h"
#include "iterationpacer.h"
#include "peerprocess.h"
#include "phonethread.h"
#include "phonethreadprivate.h"
#include "registertypes.h"
#include "sipprig.h"
#include "siptestcore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kCalls = 10;
constexpr int kPaced = 0;
constexpr int kStepTimeoutMs = 10000;

struct Figures
{
    std::vector<double> setUp;
    std::vector<double> ring;
    std::vector<double> answer;
};

// intervalMs: a fixed period, or kPaced.
bool measure(int port, int intervalMs, Figures &figures)
{
    SipTestCore bob({QStringLiteral("bob"), 440, 1000, true});
    bob.addAccount(QStringLiteral("sip:bob@127.0.0.1:%1").arg(port),
                   QStringLiteral("sip:127.0.0.1:%1;transport=udp").arg(port), true,
                   QStringLiteral("secret"));
    PhoneThread engine;
    engine.d_func()->SetIterationInterval(intervalMs);
    // Paced, a step taken right after the last one would find the core still fast.
    const auto quiet = [&] {
        return intervalMs != kPaced
            || QTest::qWaitFor(
                   [&] { return engine.d_func()->IterationPeriod() == IterationPacer::idlePeriod; },
                   kStepTimeoutMs);
    };
    engine.Init(QStringLiteral("zelphone-bench"), QStringLiteral("Linux-1.0"));
    engine.ActivateAccount(QStringLiteral("sip:alice@127.0.0.1:%1").arg(port), QStringLiteral("secret"));
    if (!QTest::qWaitFor(
            [&] {
                return engine.GetActivationStatus().state() == ActivationStatus::STATE_ACTIVATED
                    && bob.registrationState() == LinphoneRegistrationOk;
            },
            kStepTimeoutMs))
        return false;

    QString established;
    QString incoming;
    QObject::connect(&engine, &PhoneThread::callEstablished, &engine,
                     [&](const CallDescription &call) { established = call.id(); });
    QObject::connect(&engine, &PhoneThread::callTryCalling, &engine, [&](const CallDescription &call) {
        if (call.incoming())
            incoming = call.id();
    });
    // Both sides done with the last call: a peer that holds a call it still
    // thinks alive while placing the next one sends a re-INVITE into a call the
    // engine has ended, which the SIP library does not survive.
    const auto idle = [&] {
        return engine.GetCallStatuses().isEmpty()
            && (!bob.lastCall() || bob.lastCallState() == LinphoneCallStateReleased);
    };

    QElapsedTimer clock;
    for (int i = 0; i < kCalls; ++i) {
        if (!quiet())
            return false;
        established.clear();
        clock.start();
        engine.CallToNumber(PhoneNumberString(QStringLiteral("bob")), 0);
        if (!QTest::qWaitFor([&] { return !established.isEmpty(); }, kStepTimeoutMs))
            return false;
        figures.setUp.push_back(double(clock.nsecsElapsed()) / 1e6);
        engine.TerminateCall(established);
        if (!QTest::qWaitFor(idle, kStepTimeoutMs))
            return false;

        if (!quiet())
            return false;
        incoming.clear();
        clock.start();
        bob.invite(QStringLiteral("sip:alice@127.0.0.1:%1").arg(port));
        if (!QTest::qWaitFor([&] { return !incoming.isEmpty(); }, kStepTimeoutMs))
            return false;
        figures.ring.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.start();
        engine.AcceptInCall(incoming, 0);
        if (!QTest::qWaitFor([&] { return bob.lastCallState() == LinphoneCallStateStreamsRunning; },
                             kStepTimeoutMs))
            return false;
        figures.answer.push_back(double(clock.nsecsElapsed()) / 1e6);
        bob.terminate();
        if (!QTest::qWaitFor(idle, kStepTimeoutMs))
            return false;
    }
    engine.DeactivateAccount();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    Zadedodev::RegisterTypes();
    QLoggingCategory::setFilterRules(QStringLiteral("zel.*.debug=false\nzel.*.info=false"));
    int port = 0;
    std::unique_ptr<PeerProcess> kamailio = SipRig::startKamailioOnFreePort(port, true);
    if (!kamailio) {
        std::fprintf(stderr, "kamailio did not start\n");
        return 1;
    }
    std::printf("%-10s %12s %12s %12s %12s   (median ms of %d calls, loopback, via kamailio)\n", "iteration",
                "set-up", "ring", "ring max", "answer", kCalls);
    double fastSetUp = -1;
    for (const int interval : {PhoneThreadPrivate::iterationIntervalMs, 20, kPaced}) {
        Figures figures;
        if (!measure(port, interval, figures)) {
            std::fprintf(stderr, "a step did not complete at %d ms\n", interval);
            return 1;
        }
        const double setUp = median(figures.setUp);
        const double ringMax = *std::max_element(figures.ring.begin(), figures.ring.end());
        if (interval == kPaced)
            std::printf("%10s", "paced");
        else
            std::printf("%7d ms", interval);
        std::printf(" %12.1f %12.1f %12.1f %12.1f\n", setUp, median(figures.ring), ringMax,
                    median(figures.answer));
        std::fflush(stdout);
        if (interval == 20)
            fastSetUp = setUp;
        if (interval == PhoneThreadPrivate::iterationIntervalMs)
            printFigure("call set-up at a fixed 500 ms", setUp, "ms");
        if (interval != kPaced)
            continue;
        printFigure("call set-up through kamailio (paced, median)", setUp, "ms", "<=", 1.5 * fastSetUp);
        // Paced, each INVITE is sent just as the engine has gone idle: the worst moment.
        printFigure("incoming call noticed, paced, INVITE at the worst moment (median)", median(figures.ring),
                    "ms", "<=", 600);
        printFigure("incoming call noticed, paced, INVITE at the worst moment (slowest)", ringMax, "ms",
                    "<=", 600);
    }
    return 0;
}
