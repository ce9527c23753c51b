/*
 * Holds at most one retry callback and runs it from a single-shot timer whose pause comes from
 * GrowingPause. It runs early when the network client reports the network reachable again while a
 * retry is waiting.
 */
#include "retrylater.h"

#include "netapibase.h"

#include <utility>

RetryLater::RetryLater(NetApiBase *network, int firstPauseMs, int pauseCapMs, int maxRetries, QObject *parent)
    : QObject(parent)
    , m_pause(firstPauseMs, pauseCapMs)
    , m_maxRetries(maxRetries)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RetryLater::run);
    // Without a network client, only the timer can start the retry.
    if (network) {
        connect(network, &NetApiBase::isNetworkReachableChanged, this, [this](bool reachable) {
            if (reachable && m_timer.isActive())
                run();
        });
    }
}

int RetryLater::schedule(std::function<void()> retry)
{
    // Once the failure count of the pause reaches the limit, nothing is scheduled and any waiting
    // retry is dropped, until reset() starts over.
    if (m_pause.failures() >= m_maxRetries) {
        cancel();
        return -1;
    }
    m_retry = std::move(retry);
    const int pause = m_pause.next();
    m_timer.start(pause);
    return pause;
}

void RetryLater::reset()
{
    m_pause.reset();
    cancel();
}

void RetryLater::cancel()
{
    m_timer.stop();
    m_retry = nullptr;
}

void RetryLater::run()
{
    m_timer.stop();
    // The callback is taken out before it runs, so it can call schedule() again without its new
    // retry being cleared afterwards.
    const std::function<void()> retry = std::exchange(m_retry, nullptr);
    if (retry)
        retry();
}
