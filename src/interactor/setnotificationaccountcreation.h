#pragma once

#include "accessoractionbase.h"

class ProfileNotificationModel;

namespace Interactor::Action {

// Shows the card inviting a demo user to create a full account, or takes it
// away.
class IA_SetNotificationAccountCreation : public SingleAccessorActionBase<ProfileNotificationModel>
{
public:
    explicit IA_SetNotificationAccountCreation(bool show);

protected:
    void run(ProfileNotificationModel &model) override;

private:
    bool m_show;
};

} // namespace Interactor::Action
