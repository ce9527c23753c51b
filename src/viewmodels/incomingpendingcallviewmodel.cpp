/*
 * View model of the pop-up that answers or declines a ringing call by queuing one action for the
 * given call id.
 */
#include "incomingpendingcallviewmodel.h"

#include "acceptincall.h"
#include "terminateincall.h"

namespace ViewModel {

IncomingPendingCall::IncomingPendingCall(QObject *parent)
    : Base(parent)
{ }

void IncomingPendingCall::acceptIncall(const QString &callId)
{
    // An empty id queues nothing.
    if (!callId.isEmpty())
        Q_EMIT inqueueAction(new Interactor::Action::IA_AcceptIncall(callId, false));
}

void IncomingPendingCall::terminateInCall(const QString &callId)
{
    if (!callId.isEmpty())
        Q_EMIT inqueueAction(new Interactor::Action::IA_TerminateIncall(callId, false));
}

} // namespace ViewModel
