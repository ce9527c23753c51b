/*
 * Writes the id straight into the settings singleton; the interactor pointer is unused, and any
 * integer is stored.
 */
#include "setpreviousconnectedaccount.h"

#include "settings.h"

namespace Interactor::Action {

IA_SetPreviousConnectedAccount::IA_SetPreviousConnectedAccount(int accountId)
    : m_accountId(accountId)
{ }

void IA_SetPreviousConnectedAccount::runWithInteractor(QPointer<Interactor> &)
{
    Settings::instance().setPreviousConnectedAccountId(m_accountId);
}

} // namespace Interactor::Action
