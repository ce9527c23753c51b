#pragma once

#include "accessoractionbase.h"
#include "permissions.h"

namespace Interactor::Action {

// Whether the program is left out of battery optimisation; always so on a
// desktop.
class IA_CheckBatteryOptimization : public SingleAccessorActionBase<Platform::Permissions>
{
    Q_OBJECT

public:
    IA_CheckBatteryOptimization() = default;

Q_SIGNALS:
    void batteryOptimizationStatus(bool isIgnoring);

protected:
    void run(Platform::Permissions &permissions) override;
};

} // namespace Interactor::Action
