/*
 * Asks the server whether the current customer signed the contract. execute() sends the request
 * with its own transfer timeout. A result goes to checked(), and failures go to onError().
 * onError() either maps the code to a connection error or settles the answer from the current
 * account's billing. Every outcome passes through m_end.
 */
#include "accountcheckcontractsigned.h"

#include "accountbase.h"
#include "accountslog.h"
#include "accountsmodel.h"
#include "connectionerrormapping.h"
#include "errorcodes.h"
#include "financerequests.h"
#include "send.h"

namespace Interactor::Action {

IA_AccountCheckContractSigned::IA_AccountCheckContractSigned()
    : m_end(this, [this](ConnectionErrors::Type failure) { emit error(failure); })
{
    setAutoDelete(false);
}

void IA_AccountCheckContractSigned::execute()
{
    using namespace JsonRpcApi::v2;
    m_end.watchResult(
        send<CheckAccountContractSigned>(&service<::JsonRpcApi::v2::JsonRpcApi>(),
                                         TransferTimeout {CheckAccountContractSigned::kTransferTimeoutMs}),
        QOverload<bool>::of(&CheckAccountContractSignedReply::finished),
        [this](bool isSigned) { emit checked(isSigned); },
        [this](int code, const QString &message) { onError(code, message); });
}

void IA_AccountCheckContractSigned::onError(int code, const QString &)
{
    // Only a not-implemented answer can still end in success. Any other code is reported as the
    // connection error it maps to.
    if (code != ::JsonRpcApi::ErrorCode::RequestNotImplemented) {
        m_end.fail(connectionErrorOf(code));
        return;
    }
    // May be null when no account is current. That case, like any billing other than "itl", ends
    // in UnknownError.
    const Model::Accounts::AccountPtr_t account = service<AccountsModel>().currentItemCopy();
    if (account && account->billing() == QLatin1String("itl")) {
        m_end.report([this] { emit checked(true); });
        return;
    }
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "Current account is null or not of itl billing!";
    m_end.fail(ConnectionErrors::UnknownError);
}

} // namespace Interactor::Action
