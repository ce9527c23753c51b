#pragma once

#include "accessoractionbase.h"

class PhoneConfigurator;
class Settings;

namespace Interactor::Action {

// Sets the microphone gain in whole decibels and stores it for the next start.
class IA_SetMicGainDb : public MultipleAccessorActionBase<Settings, PhoneConfigurator>
{
public:
    explicit IA_SetMicGainDb(int gainDb);

protected:
    void execute() override;

private:
    int m_gainDb;
};

} // namespace Interactor::Action
