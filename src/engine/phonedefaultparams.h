#pragma once

#include <QString>

// Default paths of the tones the engine plays; the start-up copies the tones there.
class PhoneDefaultParams
{
public:
    static QString RingFile();
    static QString RingBackFile();
};
