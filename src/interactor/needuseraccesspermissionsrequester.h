#pragma once

#include "accessoractionbase.h"
#include "permissions.h"

#include <QList>

class AccountsModel;

namespace Interactor::Action {

// Tells the main window whether the permission screen must come before the
// work of a signed-in account: needUserAccessPermissions when the user still
// has a kind to decide, noNeedUserAccessPermissions when nothing is left.
// Without a current account, or for one that is not yet signed in, nothing is
// answered (the screen is then not due).
class IA_NeedUserAccessPermissionsRequester
    : public MultipleAccessorActionBase<AccountsModel, Platform::Permissions>
{
    Q_OBJECT

public:
    IA_NeedUserAccessPermissionsRequester();

    // The kinds the permission screen still has to ask for; location only
    // when requestLocation.
    QList<Platform::PermissionKind> checkPermissions(Platform::Permissions &permissions,
                                                     bool requestLocation);

Q_SIGNALS:
    void needUserAccessPermissions(bool requestLocation);
    void noNeedUserAccessPermissions();

protected:
    void execute() override;
};

} // namespace Interactor::Action
