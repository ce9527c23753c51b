#pragma once

#include "accessoractionbase.h"

class ProfileNotificationModel;

namespace Interactor::Action {

// Takes away the card with this number, once the user has acted on it.
class IA_RemoveNotificationById : public SingleAccessorActionBase<ProfileNotificationModel>
{
    Q_OBJECT

public:
    explicit IA_RemoveNotificationById(int id);

protected:
    void run(ProfileNotificationModel &model) override;

private:
    int m_id;
};

} // namespace Interactor::Action
