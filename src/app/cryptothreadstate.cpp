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
// whoever waits for the thread. Never destroyed: a process that exits while
// such a thread still runs (an early exit from the command line) must not
// leave that thread's end without its storage.
QThreadStorage<Release *> &releases()
{
    static auto *storage = new QThreadStorage<Release *>;
    return *storage;
}

} // namespace

void CryptoThreadState::releaseWhenThreadEnds()
{
    if (!releases().hasLocalData())
        releases().setLocalData(new Release);
}

} // namespace WorkerThread
