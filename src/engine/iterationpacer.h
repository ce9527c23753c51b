#pragma once

#include <chrono>
#include <functional>

// How often the SIP core is iterated, from what the engine is doing. The
// library only reads its sockets and runs its timers inside an iteration, so
// the period is the delay every SIP step waits for: a call set-up of a dozen
// steps at 500 ms takes seconds. An idle core gains nothing from being asked
// more often than every half second, and every iteration wakes the thread.
//
// Fast while a call exists, while a registration or un-registration is under
// way, and for a short while after the core last reported anything (a state
// change announces more messages soon: the next REGISTER of a challenge, the
// ACK of a call, the NOTIFY after a SUBSCRIBE).
//
// Nothing reaches an idle core sooner than the idle period: the library owns
// its sockets and offers nothing to watch them with. An INVITE to an idle
// core is seen at the next idle iteration, at most idlePeriod later, and the
// call is reported in that same iteration, which keeps an incoming call under
// the 600 ms the screens allow for it to be shown.
class IterationPacer
{
public:
    using Clock = std::function<std::chrono::milliseconds()>;

    static constexpr std::chrono::milliseconds idlePeriod {500};
    static constexpr std::chrono::milliseconds busyPeriod {20};
    static constexpr std::chrono::milliseconds activityWindow {2000};

    // What the engine is doing at the moment of asking.
    struct Facts
    {
        int calls = 0;
        bool registering = false;
    };

    // The clock gives a steady time; tests hand in one they move themselves.
    explicit IterationPacer(Clock clock = {});

    // The core reported something, or was handed a request that sends SIP.
    void noteActivity();
    std::chrono::milliseconds period(const Facts &facts) const;

    void setClock(Clock clock);

private:
    Clock m_clock;
    // Nothing noted yet: no window is open.
    bool m_active = false;
    std::chrono::milliseconds m_lastActivity {0};
};
