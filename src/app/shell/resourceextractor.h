#pragma once

// Copies the ring tones the engine plays out of the compiled-in resources.
class ResourceExtractor
{
public:
    static void ExtractRings();
};
