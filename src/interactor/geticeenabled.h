#pragma once

#include "accessoractionbase.h"

class PhoneConfigurator;
class Settings;

namespace Interactor::Action {

// Whether the engine uses ICE now: 1 on, 0 off.
class IA_GetIceEnabled : public MultipleAccessorActionBase<Settings, PhoneConfigurator>
{
    Q_OBJECT

public:
    IA_GetIceEnabled() = default;

Q_SIGNALS:
    void iceEnbled(int iceEnabled);

protected:
    void execute() override;
};

} // namespace Interactor::Action
