#pragma once

#include <QString>

// Audio device names as the SIP library lists them begin with the sound
// driver's short name, a colon and a blank ("ALSA: USB Headset"); the user
// sees only the device's own name.
class DeviceNameHelper
{
public:
    // The name without its driver prefix; any other name unchanged.
    static QString convert(const QString &name);
};
