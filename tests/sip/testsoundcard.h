#pragma once

#include <QtGlobal>

#include <atomic>
#include <deque>
#include <mutex>

typedef struct _MSFactory MSFactory;
typedef struct _MSSndCardManager MSSndCardManager;

// A sound card for tests, registered in one SIP core's media factory: its
// reader plays a steady sine tone into calls, and its writer, at the very end
// of the receive path, measures what arrives. Audio is so tested end to end
// without a sound device. As an echo, the card plays back what it received
// instead of its tone (silence while nothing is kept), which makes its core
// an echo line.
//
// The media stack runs the reader and writer on its own ticker thread; the
// measurements are read under a lock.
class TestSoundCard
{
public:
    struct Reception
    {
        quint64 samples = 0;
        // How much audio that is, whatever the rates it came at.
        double seconds = 0;
        double energy = 0; // sum of squared samples
        // Sum over blocks of the tone detector's power at the listened-for
        // frequency, normalised so that a pure tone at that frequency gives
        // toneShare() close to 1 and other sound close to 0.
        double tonePower = 0;

        double rms() const;
        double toneShare() const;
    };

    // The card's string id, as the SIP core names its devices.
    static const char *deviceId();
    // Takes the machine's own sound drivers out of the factory for the rest
    // of its life: a core with test cards only lists the same devices on
    // every machine, whatever its sound hardware or sound server and however
    // slowly they answer. The core's lists change at its next reload.
    static void hideSystemCards(MSFactory *factory);

    TestSoundCard(MSFactory *factory, double playedToneHz, double listenedToneHz);
    ~TestSoundCard();

    TestSoundCard(const TestSoundCard &) = delete;
    TestSoundCard &operator=(const TestSoundCard &) = delete;

    double playedToneHz() const { return m_playedToneHz; }
    double listenedToneHz() const { return m_listenedToneHz; }
    // Counts from the next block of audio on; resetReception() then starts afresh.
    void listenFor(double hz) { m_listenedToneHz = hz; }
    Reception reception() const;
    void resetReception();

    // Set before calls start: the card is mono while it echoes.
    void setEcho(bool echo) { m_echo = echo; }
    bool echoes() const { return m_echo; }

    // Called from the writer on the media ticker thread.
    void account(const short *samples, int count, int sampleRate);
    // Called from the reader on the media ticker thread: fills count samples
    // with what was received, silence beyond it. False, filling nothing,
    // unless the card echoes.
    bool takeEcho(qint16 *samples, int count);

private:
    // The registry's key; the factory itself may be gone when the card goes.
    MSSndCardManager *m_manager;
    double m_playedToneHz;
    std::atomic<double> m_listenedToneHz;
    std::atomic<bool> m_echo = false;
    mutable std::mutex m_mutex;
    Reception m_reception;
    std::deque<qint16> m_kept;
};
