/*
 * Passes the facade's accounts item model pointer straight to the accountsModel signal.
 */
#include "requestaccountsmodel.h"

#include "accountsmodel.h"
#include "interactor.h"

namespace Interactor::Action {

void IA_RequestAccountsModel::runWithInteractor(QPointer<Interactor> &interactor)
{
    emit accountsModel(interactor->accountsItemModel());
}

} // namespace Interactor::Action
