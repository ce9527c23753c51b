/*
 * Emits a pointer to the facade's own contact list, which the receiver uses but does not delete.
 */
#include "requestrawcontactsmodel.h"

#include "contactsmodel_ref_union.h"
#include "interactor.h"

namespace Interactor::Action {

void IA_RequestRawContactsModel::runWithInteractor(QPointer<Interactor> &interactor)
{
    emit rawContactsModel(&interactor->contactsModel());
}

} // namespace Interactor::Action
