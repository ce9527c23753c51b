#pragma once

#include "accessoractionbase.h"
#include "permissions.h"

namespace Interactor::Action {

// Opens the system's privacy settings, where the user changes a decision.
class IA_ShowSystemSettings : public SingleAccessorActionBase<Platform::Permissions>
{
    Q_OBJECT

public:
    IA_ShowSystemSettings() = default;

protected:
    void run(Platform::Permissions &permissions) override;
};

} // namespace Interactor::Action
