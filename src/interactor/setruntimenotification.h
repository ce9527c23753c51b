#pragma once

#include "accessoractionbase.h"

class ProfileNotificationModel;

namespace Interactor::Action {

// Shows the card saying that the system's notifications are off, or takes it
// away.
class IA_SetRuntimeNotification : public SingleAccessorActionBase<ProfileNotificationModel>
{
public:
    explicit IA_SetRuntimeNotification(bool show);

protected:
    void run(ProfileNotificationModel &model) override;

private:
    bool m_show;
};

} // namespace Interactor::Action
