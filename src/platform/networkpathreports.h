#pragma once

#include "networkaccessibilitystate.h"

#include <QByteArray>

namespace Platform::Private {

// What every watcher of the network path tells its owner of an update. The
// path is its kinds of interfaces (the state) and what identifies it beyond
// them (the interfaces' addresses, as a key of the watcher's own making):
// - the first look after a start is kept, not told: the starter reads it;
// - an update with the Wi-Fi bit, and one with state 0, are told every time;
// - a new state is told;
// - the same state over another address or network is told as a new path;
// - anything else is dropped.
// Not thread-safe: the watcher holds its own lock around it.
class NetworkPathReports
{
public:
    enum Report {
        Nothing,
        State,
        Path,
    };

    // The first look after a start.
    void start(NetworkAccessibilityState state, const QByteArray &path);
    Report update(NetworkAccessibilityState state, const QByteArray &path);
    // Stopped: the state reads 0 until the next start.
    void stop();

    NetworkAccessibilityState state() const { return m_state; }

private:
    NetworkAccessibilityState m_state = NetworkAccessibilityBits::None;
    QByteArray m_path;
};

} // namespace Platform::Private
