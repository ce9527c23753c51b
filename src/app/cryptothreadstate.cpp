#include "cryptothreadstate.h"

#include <QThreadStorage>

#include <openssl/crypto.h>

namespace WorkerThread {

namespace {

struct Release
{
    ~Release() { OPENSSL_thread_stop(); }
};

// QThread deletes these after the thread's finished() slots and deferred
// deletes have run, the SIP stack's shutdown among them, and before it wakes
// whoever waits for the thread.
QThreadStorage<Release *> &releases()
{
    static QThreadStorage<Release *> storage;
    return storage;
}

} // namespace

void CryptoThreadState::releaseWhenThreadEnds()
{
    if (!releases().hasLocalData())
        releases().setLocalData(new Release);
}

} // namespace WorkerThread
