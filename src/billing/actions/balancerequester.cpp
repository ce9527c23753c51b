#include "balancerequester.h"

#include "accountrequests.h"
#include "send.h"

namespace Interactor::Action {

IA_BalanceRequester::IA_BalanceRequester()
{
    setAutoDelete(false);
}

void IA_BalanceRequester::run(JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    const QPointer<BalanceReply> reply = send<GetAccountBalance>(&api);
    connect(reply, &BalanceReply::finished, this, [this](float amount, const QString &currency) {
        emit balance(amount, currency);
        deleteLater();
    });
    connect(reply, &ReplyBase::error, this, &QObject::deleteLater);
    // Also when the call ends without an answer (no network): it goes with it.
    connect(reply, &QObject::destroyed, this, &QObject::deleteLater);
}

} // namespace Interactor::Action
