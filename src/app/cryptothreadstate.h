#pragma once

namespace WorkerThread {

// The crypto library (OpenSSL, which the SIP stack's media encryption uses)
// keeps per-thread state that it frees from the system thread's own exit,
// after QThread::wait() has returned. A process that exits right after
// stopping such a thread runs the library's exit clean-up while that thread
// may still be freeing its state: heap corruption at quit. Released from the
// thread's last QThreadStorage clean-up instead, the state is gone before the
// thread counts as finished.
class CryptoThreadState
{
public:
    // Call from inside the thread; the release happens once, at its end.
    static void releaseWhenThreadEnds();
};

} // namespace WorkerThread
