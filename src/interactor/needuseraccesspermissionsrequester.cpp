#include "needuseraccesspermissionsrequester.h"

#include "accountbase.h"
#include "accountsmodel.h"

namespace Interactor::Action {

namespace {

// What the permission screen asks for on this desktop: nothing. The microphone
// is asked for right before the first call that needs it, and no other kind is
// guarded by the system here, location included.
QList<Platform::PermissionKind> kindsOnPermissionScreen(bool /*requestLocation*/)
{
    return {};
}

} // namespace

IA_NeedUserAccessPermissionsRequester::IA_NeedUserAccessPermissionsRequester()
{
    // Gone after its run, also when the facade was gone and nothing ran.
    setAutoDelete(false);
    connect(this, &InteractorBase::actionFinished, this, &QObject::deleteLater);
}

QList<Platform::PermissionKind>
IA_NeedUserAccessPermissionsRequester::checkPermissions(Platform::Permissions &permissions,
                                                        bool requestLocation)
{
    QList<Platform::PermissionKind> undecided;
    for (const Platform::PermissionKind kind : kindsOnPermissionScreen(requestLocation)) {
        if (Platform::Permissions::accessFromState(permissions.kindState(kind))
            == Platform::Permissions::Undefined)
            undecided.append(kind);
    }
    return undecided;
}

void IA_NeedUserAccessPermissionsRequester::execute()
{
    const Model::Accounts::AccountPtr_t account = service<AccountsModel>().currentItemCopy();
    if (account && account->kind() == Model::Accounts::Base::VERIFIED) {
        const bool requestLocation = false;
        if (checkPermissions(service<Platform::Permissions>(), requestLocation).isEmpty())
            emit noNeedUserAccessPermissions();
        else
            emit needUserAccessPermissions(requestLocation);
    }
}

} // namespace Interactor::Action
