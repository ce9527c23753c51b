/*
 * Passes the confirmed phone number and SMS check code to
 * KovAccountController::AuthorizeDemoAccount(), which builds, stores and signs in the demo
 * account.
 */
#include "createdemoaccount.h"

#include "accountslog.h"
#include "kovaccountcontroller.h"

namespace Interactor::Action {

IA_CreateDemoAccount::IA_CreateDemoAccount(const QString &phoneNumber, const QString &checkCode)
    : m_phoneNumber(phoneNumber)
    , m_checkCode(checkCode)
{ }

void IA_CreateDemoAccount::run(AccountController &controller)
{
    // Other controllers have no demo accounts, so the action only logs a warning.
    auto *business = qobject_cast<KovAccountController *>(&controller);
    if (!business) {
        qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "the account controller has no demo accounts";
        return;
    }
    business->AuthorizeDemoAccount(m_phoneNumber, m_checkCode);
}

} // namespace Interactor::Action
