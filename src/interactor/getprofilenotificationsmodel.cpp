/*
 * Emits the facade's profile notification list as a plain item-model pointer, while ownership
 * stays with the facade.
 */
#include "getprofilenotificationsmodel.h"

#include "interactor.h"
#include "profilenotificationmodel.h"

namespace Interactor::Action {

void IA_GetProfileNotificationsModel::runWithInteractor(QPointer<Interactor> &interactor)
{
    emit resultModel(interactor->getProfileNotificationsModel());
}

} // namespace Interactor::Action
