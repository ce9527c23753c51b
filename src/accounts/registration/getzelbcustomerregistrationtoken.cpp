/*
 * Asks the server for a customer's registration token, using the login and password given at
 * construction. The token, or a connection error, comes out through m_end as received() or
 * error().
 */
#include "getzelbcustomerregistrationtoken.h"

#include "registrationfollowuprequests.h"
#include "send.h"

namespace Interactor::Action {

IA_GetZelbCustomerRegistrationToken::IA_GetZelbCustomerRegistrationToken(const QString &login,
                                                                         const QString &password)
    : m_login(login)
    , m_password(password)
    , m_end(this, [this](ConnectionErrors::Type failure) { emit error(failure); })
{
    setAutoDelete(false);
}

void IA_GetZelbCustomerRegistrationToken::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    // The token is passed on exactly as the server gave it. Unlike the registration request, an
    // empty token is not treated as a failure here.
    m_end.watchResult(send<GetZELBCustomerRegistrationToken>(&api, m_login, m_password),
                      QOverload<const QString &>::of(&GetZELBCustomerRegistrationTokenReply::finished),
                      [this](const QString &token) { emit received(token); });
}

} // namespace Interactor::Action
