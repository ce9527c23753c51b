#pragma once

namespace Platform::Push {

// Which push service a phone's notifications come through: ordinary
// notifications, or the calls' own wake-up pushes.
enum class Type {
    Notification = 0,
    Voip = 1,
};

} // namespace Platform::Push
