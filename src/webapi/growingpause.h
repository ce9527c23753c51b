#pragma once

// The pauses between the attempts of something that keeps failing: the
// first pause, doubled after each failure up to the cap, and back to the
// first after a success. Keeps a server that is down from being asked
// again every few seconds for as long as the program runs.
class GrowingPause
{
public:
    GrowingPause(int firstMs, int capMs);

    // The pause before the next attempt; the one after it is longer.
    int next();
    // The pause next() will give.
    int peek() const { return m_nextMs; }
    // How many pauses were given since the last reset.
    int failures() const { return m_failures; }
    void reset();
    void setLimits(int firstMs, int capMs);

private:
    int m_firstMs;
    int m_capMs;
    int m_nextMs;
    int m_failures = 0;
};
