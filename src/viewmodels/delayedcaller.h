#pragma once

#include "pauseseam.h"

#include <QObject>

#include <functional>
#include <memory>
#include <tuple>

// Debounce for view models: hand over an argument as often as you like, and
// the callback runs once, one interval after the last hand-over, with the
// last argument (a search field asks for matches when the user pauses, not
// at every key). Runs in the thread that made it; destroying it drops a
// pending call. A test's seam takes each interval instead of a timer.
class DelayedCallerBase
{
public:
    explicit DelayedCallerBase(int interval, Platform::PauseSeam seam = {});
    virtual ~DelayedCallerBase();

    DelayedCallerBase(const DelayedCallerBase &) = delete;
    DelayedCallerBase &operator=(const DelayedCallerBase &) = delete;

protected:
    // Runs the pending call; reached only after a hand-over started the timer.
    virtual void invoke() = 0;
    // A new interval from now; the pending one is dropped with its scope.
    void restart();

private:
    const std::chrono::milliseconds m_interval;
    const Platform::PauseSeam m_seam;
    std::unique_ptr<QObject> m_scope;
    quint64 m_restarts = 0;
};

template<typename... Args> class DelayedCaller : public DelayedCallerBase
{
public:
    using Callback = std::function<void(Args...)>;

    DelayedCaller(int interval, Callback callback, Platform::PauseSeam seam = {})
        : DelayedCallerBase(interval, std::move(seam))
        , m_callback(std::move(callback))
    { }

    // Replaces any pending call: earlier arguments are dropped. The same
    // argument as before still makes a call.
    void call(Args... args)
    {
        m_pending = [callback = m_callback, arguments = std::make_tuple(std::move(args)...)] {
            std::apply(callback, arguments);
        };
        restart();
    }

protected:
    void invoke() override { m_pending(); }

private:
    const Callback m_callback;
    std::function<void()> m_pending;
};
