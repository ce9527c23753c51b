#include "getzelbcustomerregistrationtoken.h"

#include "registrationfollowuprequests.h"
#include "send.h"

namespace Interactor::Action {

IA_GetZelbCustomerRegistrationToken::IA_GetZelbCustomerRegistrationToken(const QString &login,
                                                                         const QString &password)
    : m_login(login)
    , m_password(password)
    , m_end(this, [this](ConnectionErrors::Type type) { emit error(type); })
{
    setAutoDelete(false);
}

void IA_GetZelbCustomerRegistrationToken::run(JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    const QPointer<GetZELBCustomerRegistrationTokenReply> reply =
        send<GetZELBCustomerRegistrationToken>(&api, m_login, m_password);
    RequestContext *context = m_end.watch(reply);
    if (!reply)
        return;
    connect(reply, QOverload<const QString &>::of(&GetZELBCustomerRegistrationTokenReply::finished), context,
            [this](const QString &token) { m_end.report([this, token] { emit received(token); }); });
}

} // namespace Interactor::Action
