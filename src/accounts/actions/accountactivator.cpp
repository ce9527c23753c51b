/*
 * When run with an interactor, passes the login and password it was built with to the interactor's
 * sign-in.
 */
#include "accountactivator.h"

#include "interactor.h"

namespace Interactor::Action {

IA_AccountActivator::IA_AccountActivator(const QString &login, const QString &password)
    : m_login(login)
    , m_password(password)
{ }

void IA_AccountActivator::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->signIn(m_login, m_password);
}

} // namespace Interactor::Action
