#pragma once

#include "accessoractionbase.h"

class ProfileNotificationModel;
class Settings;

namespace Interactor::Action {

// The user has opened what is new in a version: every feature card goes, and
// the version is stored, so no card comes back for it or an older one.
class IA_DeactivetaFeatureNotification : public MultipleAccessorActionBase<ProfileNotificationModel, Settings>
{
public:
    explicit IA_DeactivetaFeatureNotification(const QString &version);

protected:
    void execute() override;

private:
    QString m_version;
};

} // namespace Interactor::Action
