/*
 * Hands the login, password and registration token captured at construction to the account
 * controller when the action runs.
 */
#include "activateregisteredcustomer.h"

#include "accountslog.h"
#include "kovaccountcontroller.h"

namespace Interactor::Action {

IA_ActivateRegisteredCustomer::IA_ActivateRegisteredCustomer(const QString &login, const QString &password,
                                                             const QString &registrationToken)
    : m_login(login)
    , m_password(password)
    , m_registrationToken(registrationToken)
{ }

void IA_ActivateRegisteredCustomer::run(AccountController &controller)
{
    // Only KovAccountController has registered customers. With any other controller the action
    // logs a warning and returns without reporting any outcome.
    auto *business = qobject_cast<KovAccountController *>(&controller);
    if (!business) {
        qCWarning(lcAccounts).noquote()
            << Q_FUNC_INFO << "the account controller has no registered customers";
        return;
    }
    business->AuthorizeRegisteredCustomer(m_login, m_password, m_registrationToken);
}

} // namespace Interactor::Action
