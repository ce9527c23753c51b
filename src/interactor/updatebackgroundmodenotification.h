#pragma once

#include "accessoractionbase.h"

class ProfileNotificationModel;

namespace Interactor::Action {

// Takes away the card asking for background mode: a desktop receives calls
// without it.
class IA_UpdateBackgroundModeNotification : public SingleAccessorActionBase<ProfileNotificationModel>
{
    Q_OBJECT

public:
    IA_UpdateBackgroundModeNotification();

protected:
    void run(ProfileNotificationModel &model) override;
};

} // namespace Interactor::Action
