#pragma once

// Asks for the number pool and its updates. The operator's service offers no
// such requests here, so both are empty; the class keeps the seam.
class PhoneNumberUpdater
{
public:
    void SendGetNumberPoolRequest() const { }
    void SendCheckForUpdateRequest() const { }
};
