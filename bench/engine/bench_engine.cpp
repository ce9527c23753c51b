// Dial to Connected on loopback: the engine's call manager over one SIP core
// calls a peer core that answers at once; the median of 20 calls is reported,
// with the time to established media beside it.
#include "callmanager.h"
#include "siptestcore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Makes twenty calls from the engine's SIP core to a peer core over loopback, and drives the call
// manager with every state the engine core reports. Each call is timed from the invite to the
// Connected state and to the manager's callEstablished signal, then ended through the manager. The
// next call starts only after both sides have released the last one. Medians of both times are
// printed, with the minimum and maximum of the first.
constexpr int kCalls = 20;
constexpr int kStepTimeoutMs = 5000;

// Runs the event loop until the condition holds or the time is up.
bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    // Checks the condition, then runs the event loop for about 1 ms at a time; the timeout is
    // checked only between slices, so a wait can run slightly past it.
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // An odd count takes the middle element; an even count, such as 20 calls, averages the 10th
    // and 11th sorted values.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("zel.engine.debug=false"));
    SipTestCore engineCore({QStringLiteral("engine")});
    SipTestCore peer({QStringLiteral("peer"), 440, 1000, true});
    CallManager manager;
    manager.Initialize(engineCore.core());

    bool connected = false;
    bool established = false;
    bool ended = false;
    QString callId;
    // Marks Connected first, then hands every state on to the manager.
    engineCore.callStateHook = [&](LinphoneCall *call, LinphoneCallState state, const char *message) {
        if (state == LinphoneCallStateConnected)
            connected = true;
        manager.ProcessCallState(call, state, message);
    };
    // Keeps the id of the newest call, so that it can be ended through the manager.
    QObject::connect(&manager, &CallManager::callNew,
                     [&](const CallDescription &call) { callId = call.id(); });
    QObject::connect(&manager, &CallManager::callEstablished, [&] { established = true; });
    QObject::connect(&manager, &CallManager::callTerminated, [&] { ended = true; });

    std::vector<double> toConnected;
    std::vector<double> toEstablished;
    const QString peerAddress = peer.addressOf(QStringLiteral("peer"));
    for (int i = 0; i < kCalls; ++i) {
        // Reset for each call, so one call's signals cannot satisfy the next call's waits.
        connected = established = ended = false;
        QElapsedTimer timer;
        timer.start();
        if (!engineCore.invite(peerAddress) || !waitFor([&] { return connected; }, kStepTimeoutMs)) {
            std::fprintf(stderr, "call %d did not connect\n", i + 1);
            return 1;
        }
        toConnected.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!waitFor([&] { return established; }, kStepTimeoutMs)) {
            std::fprintf(stderr, "call %d got no media\n", i + 1);
            return 1;
        }
        toEstablished.push_back(double(timer.nsecsElapsed()) / 1e6);
        // The end is awaited as the manager's signal, an empty status list and the peer's Released
        // state, so the next invite meets two idle cores.
        manager.TerminateCall(callId, CallErrors::NO_ERRORS);
        if (!waitFor(
                [&] {
                    return ended && manager.GetCallStatuses().isEmpty()
                        && peer.lastCallState() == LinphoneCallStateReleased;
                },
                kStepTimeoutMs)) {
            std::fprintf(stderr, "call %d did not end\n", i + 1);
            return 1;
        }
    }
    // The hook is cleared before Deinitialize, so no further call state is forwarded to the
    // manager after it is shut down.
    engineCore.callStateHook = nullptr;
    manager.Deinitialize();

    std::printf("dial to Connected, loopback, %d calls: median %.1f ms (min %.1f, max %.1f)\n", kCalls,
                median(toConnected), *std::min_element(toConnected.begin(), toConnected.end()),
                *std::max_element(toConnected.begin(), toConnected.end()));
    std::printf("dial to established media (callEstablished): median %.1f ms\n", median(toEstablished));
    return 0;
}
