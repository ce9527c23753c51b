#pragma once

#include "accessoractionbase.h"
#include "permissions.h"

namespace Interactor::Action {

// Asks to leave the program out of battery optimisation. A desktop does not
// hold it back: always granted.
class IA_ShowBatterySettings : public SingleAccessorActionBase<Platform::Permissions>
{
    Q_OBJECT

public:
    IA_ShowBatterySettings() = default;

Q_SIGNALS:
    void requested(bool success);

protected:
    void run(Platform::Permissions &permissions) override;
};

} // namespace Interactor::Action
