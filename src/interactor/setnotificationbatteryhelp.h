#pragma once

#include "accessoractionbase.h"

class ProfileNotificationModel;

namespace Interactor::Action {

// Shows the card on the power settings a phone needs for incoming calls, or
// takes it away; only phones of some makers need it.
class IA_SetNotificationBatteryHelp : public SingleAccessorActionBase<ProfileNotificationModel>
{
public:
    explicit IA_SetNotificationBatteryHelp(bool show);

protected:
    void run(ProfileNotificationModel &model) override;

private:
    bool m_show;
};

} // namespace Interactor::Action
