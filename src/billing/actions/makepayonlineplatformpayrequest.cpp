/*
 * Sends one wallet payment query to the gateway and turns its answer into error() or finished().
 * The request object is a child of the action, so it goes when the action deletes itself after
 * either answer.
 */
#include "makepayonlineplatformpayrequest.h"

#include "billinglog.h"
#include "payonlinenetworkmanager.h"
#include "payonlineplatformpay.h"

#include <QMetaEnum>

namespace Interactor::Action {

IA_MakePayOnlinePlatformPayRequest::IA_MakePayOnlinePlatformPayRequest(const QUrlQuery &query)
    : m_query(query)
{
    setAutoDelete(false);
}

void IA_MakePayOnlinePlatformPayRequest::run(XmlRpcApi::PayOnlineNetworkManager &gateway)
{
    using XmlRpcApi::PayOnlinePlatformPay;
    auto *call = new PayOnlinePlatformPay(m_query, this);
    // Captured so that both handlers log under the name of run() rather than that of the lambda.
    const char *where = Q_FUNC_INFO;
    // Direct connections run each handler at once, in the thread that emits the signal.
    connect(
        call, &PayOnlinePlatformPay::error, this,
        [this, where](int code, const QString &message) {
            qCDebug(lcBilling) << where << "Payment error, code:" << code << "message:" << message;
            emit error(code, message);
            deleteLater();
        },
        Qt::DirectConnection);
    connect(
        call, &PayOnlinePlatformPay::finished, this,
        [this, where](int id, const QString &operation, PayOnlinePlatformPay::Result result, int code,
                      PayOnlinePlatformPay::Status status) {
            // valueToKey logs the enum names of result and status instead of their numbers.
            qCDebug(lcBilling) << where << "Payment success, id:" << id << "operation:" << operation
                               << "result:"
                               << QMetaEnum::fromType<PayOnlinePlatformPay::Result>().valueToKey(int(result))
                               << "code:" << code << "status"
                               << QMetaEnum::fromType<PayOnlinePlatformPay::Status>().valueToKey(int(status));
            emit finished();
            deleteLater();
        },
        Qt::DirectConnection);
    gateway.sendRequest(call);
}

} // namespace Interactor::Action
