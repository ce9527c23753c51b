#pragma once

#include "familybases.h"

#include <QPointer>

namespace Interactor::Action {

// Routes the engine's call life cycle to the GUI thread's observer: twelve
// signals of the engine object are connected to the observer's signals of the
// same names and arguments. The engine emits on the worker thread and the
// observer lives in the GUI thread, so each emission arrives there queued,
// in the order the engine emitted them. The connections are never removed.
//
// Runs ahead of the ordinary actions of its batch, so that calls placed in
// the same batch are already heard. The observer is found by its signals'
// signatures, which keeps this library below the one that defines it.
class IA_CallSignalsObserverConnector : public PhoneThreadBase
{
    Q_OBJECT

public:
    explicit IA_CallSignalsObserverConnector(QObject *observer);

    // The engine's signals that reach the observer, in connection order.
    static const char *const relayedSignals[12];

protected:
    void run(PhoneThread &engine) override;

private:
    QPointer<QObject> m_observer;
};

} // namespace Interactor::Action
