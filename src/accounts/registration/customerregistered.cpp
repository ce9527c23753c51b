/*
 * Forwards the registered customer's login, password and number to the interactor's
 * customerRegistered() when the action runs.
 */
#include "customerregistered.h"

#include "interactor.h"

namespace Interactor::Action {

IA_CustomerRegistered::IA_CustomerRegistered(const QString &login, const QString &password,
                                             const QString &number)
    : m_login(login)
    , m_password(password)
    , m_number(number)
{ }

void IA_CustomerRegistered::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->customerRegistered(m_login, m_password, m_number);
}

} // namespace Interactor::Action
