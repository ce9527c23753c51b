#pragma once

#include <QTimer>

#include <functional>
#include <memory>
#include <tuple>

// Debounce for view models: hand over an argument as often as you like, and
// the callback runs once, one interval after the last hand-over, with the
// last argument (a search field asks for matches when the user pauses, not
// at every key). Runs in the thread that made it; destroying it drops a
// pending call.
class DelayedCallerBase
{
public:
    explicit DelayedCallerBase(int interval);
    virtual ~DelayedCallerBase();

    DelayedCallerBase(const DelayedCallerBase &) = delete;
    DelayedCallerBase &operator=(const DelayedCallerBase &) = delete;

protected:
    // Runs the pending call; reached only after a hand-over started the timer.
    virtual void invoke() = 0;
    // Starting a running timer restarts it from zero.
    void restart() { m_timer->start(); }

private:
    std::unique_ptr<QTimer> m_timer;
};

template<typename... Args> class DelayedCaller : public DelayedCallerBase
{
public:
    using Callback = std::function<void(Args...)>;

    DelayedCaller(int interval, Callback callback)
        : DelayedCallerBase(interval)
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
