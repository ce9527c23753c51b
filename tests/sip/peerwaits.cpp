/*
 * Polls a peer core or a test sound card with QTest::qWaitFor until a condition holds or the
 * timeout passes; the event loop keeps running while it waits. Call state and packet counts come
 * from the peer's newest call. Tone checks reset a card's reception and judge it only once a full
 * listening stretch has arrived. The overloads that take a peer fetch its sound card and pass it
 * on to the card versions.
 */
#include "peerwaits.h"

#include "siptestcore.h"
#include "testsoundcard.h"

#include <QTest>

namespace PeerWaits {

bool runs(const SipTestCore &peer, int timeoutMs)
{
    return QTest::qWaitFor([&peer] { return peer.lastCallState() == LinphoneCallStateStreamsRunning; },
                           timeoutMs);
}

static quint64 audioPacketsReceived(const SipTestCore &peer)
{
    // With no call or no stats, the count is zero. The stats object is unref'd once its counter
    // has been read.
    LinphoneCall *call = peer.lastCall();
    LinphoneCallStats *stats = call ? linphone_call_get_audio_stats(call) : nullptr;
    if (!stats)
        return 0;
    const rtp_stats_t *rtp = linphone_call_stats_get_rtp_stats(stats);
    const quint64 received = rtp ? rtp->packet_recv : 0;
    linphone_call_stats_unref(stats);
    return received;
}

bool receivesAudio(const SipTestCore &peer, int packets, int timeoutMs)
{
    // Packets are counted from this baseline, not from zero. Example: 50, then 58, then 4 after a
    // restart gives 8 + 4 = 12 taken, which meets the default of 10.
    quint64 last = audioPacketsReceived(peer);
    quint64 taken = 0;
    return QTest::qWaitFor(
        [&] {
            const quint64 now = audioPacketsReceived(peer);
            // A restarted stream counts from zero again.
            taken += now >= last ? now - last : now;
            last = now;
            return taken >= quint64(packets);
        },
        timeoutMs);
}

bool ended(const SipTestCore &peer, int timeoutMs)
{
    return QTest::qWaitFor(
        [&peer] {
            const LinphoneCallState state = peer.lastCallState();
            // Error and Released also end the wait, so a failed call counts as ended.
            return state == LinphoneCallStateEnd || state == LinphoneCallStateReleased
                || state == LinphoneCallStateError;
        },
        timeoutMs);
}

double toneShareHeardBy(TestSoundCard &card, int timeoutMs)
{
    // The reset means the stretch judged is heard from now on, not audio that came in earlier.
    card.resetReception();
    TestSoundCard::Reception heard;
    const bool listened = QTest::qWaitFor(
        [&] {
            heard = card.reception();
            return heard.seconds >= kListeningSeconds;
        },
        timeoutMs);
    // The result is -1 when no full stretch arrived in time.
    return listened ? heard.toneShare() : -1;
}

double toneShareHeardBy(const SipTestCore &peer, int timeoutMs)
{
    return toneShareHeardBy(*peer.soundCard(), timeoutMs);
}

bool hearsTone(TestSoundCard &card, double share, int timeoutMs)
{
    return hearTones(QList<TestSoundCard *> {&card}, share, timeoutMs);
}

bool hearsTone(const SipTestCore &peer, double share, int timeoutMs)
{
    return hearsTone(*peer.soundCard(), share, timeoutMs);
}

bool hearTones(const QList<TestSoundCard *> &cards, double share, int timeoutMs)
{
    // A copy, so cards can be removed as they pass without touching the caller's list.
    QList<TestSoundCard *> listening = cards;
    for (TestSoundCard *card : listening)
        card->resetReception();
    return QTest::qWaitFor(
        [&] {
            for (auto card = listening.begin(); card != listening.end();) {
                const TestSoundCard::Reception heard = (*card)->reception();
                // A card still short of a full stretch stays in the list and is checked on the
                // next poll.
                if (heard.seconds < kListeningSeconds) {
                    ++card;
                } else if (heard.toneShare() > share) {
                    // erase returns the next card, so the iterator is not advanced here.
                    card = listening.erase(card);
                } else {
                    // Not this stretch: the next one is judged afresh.
                    (*card)->resetReception();
                    ++card;
                }
            }
            // The wait ends only when every card has passed; an empty list passes at once.
            return listening.isEmpty();
        },
        timeoutMs);
}

bool hearTones(std::initializer_list<const SipTestCore *> peers, double share, int timeoutMs)
{
    QList<TestSoundCard *> cards;
    for (const SipTestCore *peer : peers)
        cards << peer->soundCard();
    return hearTones(cards, share, timeoutMs);
}

} // namespace PeerWaits
