#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

// When to try a failed registration again: after a pause that doubles with
// every failure in a row, from `firstPause` up to `longestPause`, and starts
// over after a success. A registration that fails for good is tried again at
// the longest pause; one forged or lost answer costs no more than that.
//
// Lives on the engine's thread; `retry` runs there.
class RegistrationRetry : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultFirstPause {5000};

    explicit RegistrationRetry(std::function<void()> retry, QObject *parent = nullptr);

    void setPauses(std::chrono::milliseconds firstPause, std::chrono::milliseconds longestPause);
    // Changes the longest pause without starting the growth over.
    void setLongestPause(std::chrono::milliseconds longestPause);
    std::chrono::milliseconds longestPause() const { return m_longestPause; }

    // A failure schedules a retry unless one is pending.
    void failed();
    void succeeded();
    void cancel();

    bool pending() const { return m_timer.isActive(); }
    // The pause the next failure waits for.
    std::chrono::milliseconds nextPause() const { return m_nextPause; }

private:
    std::function<void()> m_retry;
    QTimer m_timer;
    std::chrono::milliseconds m_firstPause {defaultFirstPause};
    std::chrono::milliseconds m_longestPause {std::chrono::minutes(10)};
    std::chrono::milliseconds m_nextPause {defaultFirstPause};
};
