/*
 * Chains two requests. execute() asks for the current account's registration token using its login
 * and password. When the token arrives, addNumber() sends it together with the number captured at
 * construction. added() or error() then comes out through m_end.
 */
#include "addnumbertozelbcustomer.h"

#include "accountbase.h"
#include "accountslog.h"
#include "accountsmodel.h"
#include "registrationfollowuprequests.h"
#include "send.h"

namespace Interactor::Action {

IA_AddNumberToZelbCustomer::IA_AddNumberToZelbCustomer(const QString &number)
    : m_number(number)
    , m_end(this, [this](ConnectionErrors::Type failure) { emit error(failure); })
{
    setAutoDelete(false);
}

void IA_AddNumberToZelbCustomer::execute()
{
    using namespace JsonRpcApi::v2;
    const Model::Accounts::AccountPtr_t account = service<AccountsModel>().currentItemCopy();
    if (!account) {
        qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << " : current account is null, failed";
        m_end.endQuietly();
        return;
    }
    const QPointer<GetZELBCustomerRegistrationTokenReply> reply = send<GetZELBCustomerRegistrationToken>(
        &service<::JsonRpcApi::v2::JsonRpcApi>(), account->login(), account->password());
    RequestContext *context = m_end.watch(reply);
    // With no reply there is nothing to connect. The null pointer has already been given to m_end.
    if (!reply)
        return;
    connect(reply, QOverload<const QString &>::of(&GetZELBCustomerRegistrationTokenReply::finished), context,
            [this, context](const QString &token) {
                // The token request is closed before the number request is sent. A failed token
                // request therefore never reaches addNumber().
                context->end();
                addNumber(token);
            });
}

void IA_AddNumberToZelbCustomer::addNumber(const QString &registrationToken)
{
    using namespace JsonRpcApi::v2;
    // Success carries no value, so the plain ReplyBase::finished signal is watched.
    m_end.watchResult(
        send<AddNumberToZELBCustomer>(&service<::JsonRpcApi::v2::JsonRpcApi>(), registrationToken, m_number),
        &ReplyBase::finished, [this] { emit added(); });
}

} // namespace Interactor::Action
