/*
 * Passes the row index given at construction to the facade's removeAccount, which does the
 * removal.
 */
#include "removeaccount.h"

#include "interactor.h"

namespace Interactor::Action {

IA_RemoveAccount::IA_RemoveAccount(int index)
    : m_index(index)
{ }

void IA_RemoveAccount::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->removeAccount(m_index);
}

} // namespace Interactor::Action
