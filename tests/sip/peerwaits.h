#pragma once

class SipTestCore;

// Bounded waits on what a peer core sees, for tests that drive calls to it.
namespace PeerWaits {

constexpr int kTimeoutMs = 10000;

// True once the peer's newest call has its audio running.
bool runs(const SipTestCore &peer, int timeoutMs = kTimeoutMs);
// True once the peer's newest call has taken in `packets` more audio packets.
// A re-INVITE may restart the peer's stream, and what reaches it before the
// new stream has taken its first packets can be lost: out-of-band events
// such as DTMF among them.
bool receivesAudio(const SipTestCore &peer, int packets = 10, int timeoutMs = kTimeoutMs);
// True once the peer's newest call has ended, in any way.
bool ended(const SipTestCore &peer, int timeoutMs = kTimeoutMs);
// The share of the tone the peer listens for in what it hears over a
// listening window from now.
double toneShareHeardBy(const SipTestCore &peer);

} // namespace PeerWaits
