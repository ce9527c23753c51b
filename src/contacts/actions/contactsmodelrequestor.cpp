/*
 * Emits the facade's company contact list itself, not a copy, as a plain item model.
 */
#include "contactsmodelrequestor.h"

#include "contactsmodel_ref_union.h"
#include "interactor.h"

namespace Interactor::Action {

void IA_ContactsModelRequestor::runWithInteractor(QPointer<Interactor> &interactor)
{
    emit resultModel(&interactor->contactsModel());
}

} // namespace Interactor::Action
