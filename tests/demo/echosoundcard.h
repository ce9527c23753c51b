#pragma once

#include <QtGlobal>

#include <deque>
#include <mutex>

typedef struct _MSFactory MSFactory;

// A sound card that sends a call's received audio straight back: its writer,
// at the end of the receive path, keeps what arrives, and its reader plays it
// into the call (silence while nothing is kept). Registered in one SIP core's
// media factory, it makes that core an echo line.
//
// The media stack runs the reader and writer on its own ticker thread.
class EchoSoundCard
{
public:
    // The card's string id, as the SIP core names its devices.
    static const char *deviceId();

    explicit EchoSoundCard(MSFactory *factory);
    ~EchoSoundCard();

    EchoSoundCard(const EchoSoundCard &) = delete;
    EchoSoundCard &operator=(const EchoSoundCard &) = delete;

    // Called from the media ticker thread.
    void keep(const qint16 *samples, int count);
    // Fills count samples, silence beyond what is kept.
    void take(qint16 *samples, int count);

private:
    MSFactory *m_factory;
    std::mutex m_mutex;
    std::deque<qint16> m_kept;
};
