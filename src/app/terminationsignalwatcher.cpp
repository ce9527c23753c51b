/*
 * Routes SIGTERM, SIGINT and SIGHUP into the event loop through a socket pair. The handler writes
 * the signal number as one byte to one end. A QSocketNotifier on the other end wakes
 * onSignalPending(), which drains the bytes and emits terminationRequested, connected to
 * QCoreApplication::quit. The pair and the handlers are process-wide, so only one watcher can be
 * active at a time.
 */
#include "terminationsignalwatcher.h"

#include "applog.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int s_pipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onTerminationSignal(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Nothing to do when the pipe is full: a quit is already pending.
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[0], &byte, 1);
}
} // namespace

TerminationSignalWatcher::TerminationSignalWatcher(QObject *parent)
    : QObject(parent)
{
    // A pair still open from another watcher makes this one inert, with no notifier; its
    // destructor then leaves the handlers and the pair alone.
    if (s_pipe[0] != -1
        || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, s_pipe) != 0) {
        qCWarning(lcApp).noquote() << Q_FUNC_INFO << "cannot watch termination signals";
        return;
    }
    m_notifier = new QSocketNotifier(s_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignalWatcher::onSignalPending);
    connect(this, &TerminationSignalWatcher::terminationRequested, QCoreApplication::instance(),
            &QCoreApplication::quit);

    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

TerminationSignalWatcher::~TerminationSignalWatcher()
{
    if (!m_notifier)
        return;
    for (const int signalNumber : kSignals)
        ::signal(signalNumber, SIG_DFL);
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
}

void TerminationSignalWatcher::onSignalPending()
{
    unsigned char byte = 0;
    // Bounded: the socket is non-blocking and holds at most a few bytes.
    int signalNumber = 0;
    // Only the last byte read counts, so several pending signals yield one request that reports
    // the latest of them.
    for (int i = 0; i < 64 && ::read(s_pipe[1], &byte, 1) == 1; ++i)
        signalNumber = byte;
    if (signalNumber == 0)
        return;
    qCInfo(lcApp).noquote() << Q_FUNC_INFO << "termination signal" << signalNumber;
    emit terminationRequested(signalNumber);
}
