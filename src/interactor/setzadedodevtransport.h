#pragma once

#include "accessoractionbase.h"

class PhoneConfigurator;
class PhoneThread;
class Settings;

namespace Interactor::Action {

// Changes the SIP transport from flags (1 UDP, 2 TCP, each on a random local
// port; 4 IPv6 off; TLS always off): the registration is switched off (the
// worker thread waits up to 6 s for it), the transport applied, the
// registration switched on again, and the transport stored for the next
// start. Flags without UDP or TCP would leave the line unreachable: they are
// refused and nothing changes.
class IA_SetZadedodevTransport : public MultipleAccessorActionBase<Settings, PhoneConfigurator, PhoneThread>
{
public:
    explicit IA_SetZadedodevTransport(int flags);

protected:
    void execute() override;

private:
    int m_flags;
};

} // namespace Interactor::Action
