#pragma once

#include <QMetaType>

namespace Platform {

// The kinds of interfaces that make up the usable network path, as a bit set.
// Every owner reads a non-zero state as "reachable"; 0 means no usable path.
using NetworkAccessibilityState = unsigned int;

namespace NetworkAccessibilityBits {
inline constexpr NetworkAccessibilityState None = 0;
inline constexpr NetworkAccessibilityState Cellular = 1;
inline constexpr NetworkAccessibilityState Wifi = 2;
inline constexpr NetworkAccessibilityState Wired = 4;
// Read by the connection-state logic as "a VPN is in use".
inline constexpr NetworkAccessibilityState Other = 16;
} // namespace NetworkAccessibilityBits

} // namespace Platform
