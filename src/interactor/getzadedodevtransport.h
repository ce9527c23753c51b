#pragma once

#include "accessoractionbase.h"

class PhoneConfigurator;
class Settings;

namespace Interactor::Action {

// The engine's SIP transport as flags: 1 UDP on, 2 TCP on (whether on a
// fixed or a random port), 4 IPv6 off.
class IA_GetZadedodevTransport : public MultipleAccessorActionBase<Settings, PhoneConfigurator>
{
    Q_OBJECT

public:
    IA_GetZadedodevTransport() = default;

Q_SIGNALS:
    void transport(int flags);

protected:
    void execute() override;
};

} // namespace Interactor::Action
