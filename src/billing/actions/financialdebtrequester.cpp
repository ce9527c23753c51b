/*
 * Asks for the financial debt and emits it with its currency; the action deletes itself on the
 * answer, on an error, or when the reply is destroyed.
 */
#include "financialdebtrequester.h"

#include "financerequests.h"
#include "send.h"

namespace Interactor::Action {

IA_FinancialDebtRequester::IA_FinancialDebtRequester()
{
    setAutoDelete(false);
}

void IA_FinancialDebtRequester::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    const QPointer<GetFinancialDebtReply> reply = send<GetFinancialDebt>(&api);
    connect(reply, &GetFinancialDebtReply::finished, this, [this](float debt, const QString &currency) {
        emit debtRequested(debt, currency);
        deleteLater();
    });
    // Failures only end the action: no signal reaches the screen.
    connect(reply, &ReplyBase::error, this, &QObject::deleteLater);
    connect(reply, &QObject::destroyed, this, &QObject::deleteLater);
}

} // namespace Interactor::Action
