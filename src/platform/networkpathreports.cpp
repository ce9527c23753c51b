/*
 * Decides whether a watcher update is told as a new state, as a new path, or not at all.
 */
#include "networkpathreports.h"

namespace Platform::Private {

void NetworkPathReports::start(NetworkAccessibilityState state, const QByteArray &path)
{
    m_state = state;
    m_path = path;
}

NetworkPathReports::Report NetworkPathReports::update(NetworkAccessibilityState state, const QByteArray &path)
{
    Report report = State;
    // Example: Wired twice with the same path key gives Nothing; Wired with a new key gives Path;
    // any update with Wi-Fi set, or with state 0, gives State.
    if (!(state & NetworkAccessibilityBits::Wifi) && state != NetworkAccessibilityBits::None
        && state == m_state) {
        if (path == m_path)
            return Nothing;
        report = Path;
    }
    m_state = state;
    m_path = path;
    return report;
}

void NetworkPathReports::stop()
{
    m_state = NetworkAccessibilityBits::None;
    m_path.clear();
}

} // namespace Platform::Private
