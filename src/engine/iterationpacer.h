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
// Nothing reaches an idle core sooner than the idle period: the library reads
// its own sockets, offers no way to wait on them, and they are not ours to
// watch. An INVITE to an idle core waits for the next idle iteration, at most
// idlePeriod; that iteration reports the call and opens the activity window,
// so the rest of the set-up runs at the busy period. Measured on loopback
// (bench_phonethread), an INVITE that arrives just after an idle iteration,
// the worst case, is reported about 535 ms after it was sent: within the
// 600 ms aimed for. A shorter idle period while registered would cut that,
// but every extra wake-up of the engine's thread costs about as much CPU as
// the iteration itself, and idle cost is what this period exists to keep low.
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
