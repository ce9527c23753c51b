/*
 * Maps a SIP library call state to the one status the engine shows, using the call's direction
 * only to split established calls into outgoing and incoming.
 */
#include "callstate2statusconverter.h"

CallState2StatusConverter::CallState2StatusConverter(LinphoneCallState state, bool outgoing)
{
    switch (state) {
    case LinphoneCallStateIncomingReceived:
        m_status = CallStatus::IN_RECEIVED;
        break;
    case LinphoneCallStateOutgoingInit:
    case LinphoneCallStateOutgoingProgress:
    case LinphoneCallStateOutgoingRinging:
    case LinphoneCallStateOutgoingEarlyMedia:
        m_status = CallStatus::OUT_TRYING;
        break;
    case LinphoneCallStateStreamsRunning:
    case LinphoneCallStateResuming:
    // A call paused by the remote side still counts as established here.
    case LinphoneCallStatePausedByRemote:
        m_status = outgoing ? CallStatus::OUT_ESTABLISHED : CallStatus::IN_ESTABLISHED;
        break;
    // Paused states show as OUT_PAUSED for incoming calls too.
    case LinphoneCallStatePausing:
    case LinphoneCallStatePaused:
        m_status = CallStatus::OUT_PAUSED;
        break;
    default:
        m_status = CallStatus::NOT_USED;
        break;
    }
}
