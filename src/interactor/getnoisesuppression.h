#pragma once

#include "accessoractionbase.h"
#include "noisesuppressionmode.h"

class PhoneConfigurator;
class Settings;

namespace Interactor::Action {

// How strongly the engine suppresses the microphone's noise now.
class IA_GetNoiseSuppression : public MultipleAccessorActionBase<Settings, PhoneConfigurator>
{
    Q_OBJECT

public:
    IA_GetNoiseSuppression() = default;

Q_SIGNALS:
    void nsMode(Zadedodev::NoiseSuppressionMode nsMode);

protected:
    void execute() override;
};

} // namespace Interactor::Action
