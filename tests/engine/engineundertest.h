#pragma once

#include "callmanager.h"
#include "dtmfmanager.h"
#include "siptestcore.h"

#include <QStringList>

#include <memory>

// The engine's call handling over a SIP core of the rig, wired as the engine
// facade wires it: the core's call reports go to the call manager.
struct EngineUnderTest
{
    explicit EngineUnderTest(double playedToneHz = 1000, double listenedToneHz = 440)
        : sip({QStringLiteral("engine"), playedToneHz, listenedToneHz})
    {
        manager.Initialize(sip.core());
        dtmf.Initialize(sip.core());
        sip.callStateHook = [this](LinphoneCall *call, LinphoneCallState state, const char *message) {
            manager.ProcessCallState(call, state, message);
        };
        sip.callStatsHook = [this](LinphoneCall *call, const LinphoneCallStats *stats) {
            manager.ProcessCallStatistics(call, stats);
        };
    }

    ~EngineUnderTest()
    {
        sip.callStateHook = nullptr;
        sip.callStatsHook = nullptr;
        dtmf.Deinitialize();
        manager.Deinitialize();
    }

    SipTestCore sip;
    CallManager manager;
    DTMFManager dtmf;
};

// The names of the manager's signals in the order they were emitted.
class SignalLog : public QObject
{
public:
    explicit SignalLog(CallManager *manager)
    {
        const auto log = [this](const char *name) {
            return [this, name] {
                names.append(QString::fromLatin1(name));
            };
        };
        connect(manager, &CallManager::callNew, this, log("callNew"));
        connect(manager, &CallManager::callEstablished, this, log("callEstablished"));
        connect(manager, &CallManager::callPaused, this, log("callPaused"));
        connect(manager, &CallManager::callPausedByRemote, this, log("callPausedByRemote"));
        connect(manager, &CallManager::callResuming, this, log("callResuming"));
        connect(manager, &CallManager::callResumed, this, log("callResumed"));
        connect(manager, &CallManager::callTerminated, this, log("callTerminated"));
        connect(manager, &CallManager::callError, this, log("callError"));
        connect(manager, &CallManager::firstCallStarted, this, log("firstCallStarted"));
        connect(manager, &CallManager::lastCallEnded, this, log("lastCallEnded"));
        connect(manager, &CallManager::callNumberChanged, this, log("callNumberChanged"));
        connect(manager, &CallManager::firstCallActive, this, log("firstCallActive"));
        connect(manager, &CallManager::allCallsPaused, this, log("allCallsPaused"));
    }

    // The names logged since the last take, which are then forgotten.
    QStringList take() { return std::exchange(names, {}); }

    QStringList names;
};
