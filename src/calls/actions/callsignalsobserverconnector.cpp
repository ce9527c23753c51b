/*
 * Connects the engine's call signals to the observer's signals of the same names. Each signal is
 * looked up by name in the engine's own meta-object and then by full signature in the observer's.
 */
#include "callsignalsobserverconnector.h"

#include "callslog.h"
#include "phonethread.h"

#include <QMetaMethod>

namespace Interactor::Action {

// The order here is the order in which connections are made; a name with no matching signal is
// only logged.
const char *const IA_CallSignalsObserverConnector::relayedSignals[12] = {
    "callTryCalling",   "callEstablished",       "callPaused",     "callPausedByRemote",
    "callResuming",     "callResumed",           "callTerminated", "callError",
    "callInConference", "callStatisticsUpdated", "lastCallEnded",  "firstCallStarted",
};

namespace {

// Searches only the methods PhoneThread itself declares, from methodOffset on, so signals of base
// classes are not found; the first signal with the name wins, and no match gives an invalid
// QMetaMethod.
QMetaMethod engineSignal(const char *name)
{
    const QMetaObject &engine = PhoneThread::staticMetaObject;
    for (int index = engine.methodOffset(); index < engine.methodCount(); ++index) {
        const QMetaMethod method = engine.method(index);
        if (method.methodType() == QMetaMethod::Signal && method.name() == name)
            return method;
    }
    return {};
}

} // namespace

IA_CallSignalsObserverConnector::IA_CallSignalsObserverConnector(QObject *observer)
    : PhoneThreadBase(StartUpPriority)
    , m_observer(observer)
{ }

void IA_CallSignalsObserverConnector::run(PhoneThread &engine)
{
    QObject *observer = m_observer.data();
    // The observer is held through a QPointer; if it is destroyed before the action runs, nothing
    // is connected.
    if (!observer) {
        qCWarning(lcCalls).noquote() << Q_FUNC_INFO << "the observer went before it was connected";
        return;
    }
    for (const char *name : relayedSignals) {
        const QMetaMethod source = engineSignal(name);
        // Looking up the source's full signature means a match needs the same argument types, not
        // just the same name.
        const int target = observer->metaObject()->indexOfSignal(source.methodSignature().constData());
        // A signal the observer lacks is a build mistake, not a run-time
        // condition: say so loudly, and relay the rest.
        if (!source.isValid() || target < 0) {
            qCCritical(lcCalls).noquote() << Q_FUNC_INFO << "cannot relay" << name;
            continue;
        }
        // AutoConnection chooses queued or direct delivery at each emission by comparing the
        // emitting thread with the observer's thread.
        QObject::connect(&engine, source, observer, observer->metaObject()->method(target),
                         Qt::AutoConnection);
    }
}

} // namespace Interactor::Action
