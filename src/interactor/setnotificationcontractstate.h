#pragma once

#include "accessoractionbase.h"

class ProfileNotificationModel;

namespace Interactor::Action {

// Shows the card asking for the contract to be signed, or takes it away.
class IA_SetNotificationContractState : public SingleAccessorActionBase<ProfileNotificationModel>
{
public:
    explicit IA_SetNotificationContractState(bool show);

protected:
    void run(ProfileNotificationModel &model) override;

private:
    bool m_show;
};

} // namespace Interactor::Action
