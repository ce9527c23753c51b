#pragma once

#include "accessoractionbase.h"
#include "noisesuppressionmode.h"

class PhoneConfigurator;
class Settings;

namespace Interactor::Action {

// Sets how strongly the microphone's noise is suppressed and stores it for the
// next start.
class IA_SetNoiseSuppression : public MultipleAccessorActionBase<Settings, PhoneConfigurator>
{
public:
    explicit IA_SetNoiseSuppression(Zadedodev::NoiseSuppressionMode mode);

protected:
    void execute() override;

private:
    Zadedodev::NoiseSuppressionMode m_mode;
};

} // namespace Interactor::Action
