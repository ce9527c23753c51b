#pragma once

#include "accessoractionbase.h"

class PhoneConfigurator;
class Settings;

namespace Interactor::Action {

// The engine's microphone gain, in whole decibels (the fraction cut off).
class IA_GetMicGainDb : public MultipleAccessorActionBase<Settings, PhoneConfigurator>
{
    Q_OBJECT

public:
    IA_GetMicGainDb() = default;

Q_SIGNALS:
    void gainDb(int gainDb);

protected:
    void execute() override;
};

} // namespace Interactor::Action
