#pragma once

#include "calldescription.h"
#include "callerrors.h"
#include "callstatistics.h"
#include "phoneterminateparams.h"

#include <QObject>
#include <QString>

// The GUI thread's ear on the engine's call life cycle. The engine lives on
// the interactor's worker thread; a connector action, queued when this object
// is made, ties the engine's call signals to the signals of the same names
// here. Each emission is then delivered queued into this object's thread, in
// the order the engine made them, so view models, GUI-side models and pages
// hear calls without touching the worker thread. It holds no call state and
// replays nothing from before its connector ran.
class CallSignalsObserver : public QObject
{
    Q_OBJECT

public:
    // The application's one observer, made on first use and owned by the
    // application object. GUI thread only.
    static CallSignalsObserver *instance();

    // Queues the connector for this object; only instance() makes the one
    // the program uses.
    CallSignalsObserver();

    // True for an incoming call.
    Q_INVOKABLE bool isIncomingCall(const CallDescription &call) const;

Q_SIGNALS:
    void callTryCalling(const CallDescription &call);
    void callEstablished(const CallDescription &call);
    void callPaused(const CallDescription &call);
    void callPausedByRemote(const CallDescription &call);
    void callResuming(const CallDescription &call);
    void callResumed(const CallDescription &call);
    // After every call that ended: the digits sent during it, and its
    // duration, recording and decline data.
    void callTerminated(const CallDescription &call, const QString &inDtmf,
                        const PhoneTerminateParams &inPhoneTerminateParams);
    void callError(const CallDescription &call, CallErrors::TYPE error, const QString &errorMessage);
    void callInConference(const CallDescription &call, bool inConference);
    void callStatisticsUpdated(const CallDescription &call, const CallStatistics &callStatistics);
    // The number of calls went from 0 to 1; the argument is that call.
    void firstCallStarted(const CallDescription &call);
    // The number of calls went to 0.
    void lastCallEnded();
};
