#pragma once

#include "accessoractionbase.h"

class ProfileNotificationModel;

namespace Interactor::Action {

// Adds a card announcing that a newer version can be installed.
class IA_AddNewVersionNotification : public SingleAccessorActionBase<ProfileNotificationModel>
{
public:
    IA_AddNewVersionNotification();

protected:
    void run(ProfileNotificationModel &model) override;
};

} // namespace Interactor::Action
