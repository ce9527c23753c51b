#include "peerwaits.h"

#include "siptestcore.h"

#include <QTest>

namespace PeerWaits {

bool runs(const SipTestCore &peer, int timeoutMs)
{
    return QTest::qWaitFor([&peer] { return peer.lastCallState() == LinphoneCallStateStreamsRunning; },
                           timeoutMs);
}

bool ended(const SipTestCore &peer, int timeoutMs)
{
    return QTest::qWaitFor(
        [&peer] {
            const LinphoneCallState state = peer.lastCallState();
            return state == LinphoneCallStateEnd || state == LinphoneCallStateReleased
                || state == LinphoneCallStateError;
        },
        timeoutMs);
}

double toneShareHeardBy(const SipTestCore &peer)
{
    peer.soundCard()->resetReception();
    // A fixed listening window: the share is measured over it; nothing is awaited.
    QTest::qWait(800);
    return peer.soundCard()->reception().toneShare();
}

} // namespace PeerWaits
