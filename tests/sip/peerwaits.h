#pragma once

#include <QList>

#include <initializer_list>

class SipTestCore;
class TestSoundCard;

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
// How much audio a peer listens to before it judges what it hears: a
// stretch of sound, not of time, so a slow machine only makes it come later.
constexpr double kListeningSeconds = 0.8;

// The share of the tone the peer listens for in the next stretch of audio it
// hears; -1 when no such stretch reaches it within `timeoutMs`.
double toneShareHeardBy(const SipTestCore &peer, int timeoutMs = kTimeoutMs);
double toneShareHeardBy(TestSoundCard &card, int timeoutMs = kTimeoutMs);
// True once the peer hears its tone, a share of more than `share` of one
// stretch of audio; it listens stretch after stretch until `timeoutMs`.
bool hearsTone(const SipTestCore &peer, double share, int timeoutMs = kTimeoutMs);
// The same through a card of its own, as the engine under test has.
bool hearsTone(TestSoundCard &card, double share, int timeoutMs = kTimeoutMs);
// True once each card has heard its tone so; they listen at once, each to
// stretch after stretch of its own, so the wait is that of the slowest.
bool hearTones(const QList<TestSoundCard *> &cards, double share, int timeoutMs = kTimeoutMs);
// The same for peers.
bool hearTones(std::initializer_list<const SipTestCore *> peers, double share, int timeoutMs = kTimeoutMs);

} // namespace PeerWaits
