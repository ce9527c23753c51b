/*
 * Makes the one observer on first use and hands it to the application object; its constructor
 * queues the connector action that joins the engine's call signals to its own.
 */
#include "callsignalsobserver.h"

#include "callsignalsobserverconnector.h"
#include "interactorowner.h"
#include "qmlbindinglog.h"

#include <QCoreApplication>
#include <QPointer>

CallSignalsObserver *CallSignalsObserver::instance()
{
    // A guarded pointer, so if the observer is deleted, the next call makes a new one.
    static QPointer<CallSignalsObserver> s_instance;
    if (!s_instance) {
        s_instance = new CallSignalsObserver;
        if (QCoreApplication *application = QCoreApplication::instance())
            s_instance->setParent(application);
        else
            qCWarning(lcQmlBinding).noquote()
                << Q_FUNC_INFO << "made before the application object: never freed";
    }
    return s_instance;
}

CallSignalsObserver::CallSignalsObserver()
{
    Interactor::Owner::instance()->inqueueAction(
        new Interactor::Action::IA_CallSignalsObserverConnector(this));
}

bool CallSignalsObserver::isIncomingCall(const CallDescription &call) const
{
    return call.incoming();
}
