#include "getpaymenthistory.h"

#include "connectionerrormapping.h"
#include "financerequests.h"
#include "send.h"

namespace Interactor::Action {

IA_GetPaymentHistory::IA_GetPaymentHistory()
{
    setAutoDelete(false);
}

void IA_GetPaymentHistory::run(JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    const QPointer<GetPaymentHistoryReply> reply = send<GetPaymentHistory>(&api);
    connect(reply, &GetPaymentHistoryReply::finished, this, [this](const JsonRpcApi::PaymentList &payments) {
        if (m_ended)
            return;
        emit paymentHistoryReceived(payments);
        end();
    });
    connect(reply, &ReplyBase::error, this, [this](int code, const QString &) {
        if (m_ended)
            return;
        emit error(connectionErrorOf(code));
        end();
    });
    connect(reply, &ReplyBase::networkNotAccessible, this, [this] {
        if (m_ended)
            return;
        emit error(ConnectionErrors::NoNetworkError);
        end();
    });
    // A call that ends without either is a failure the screen must hear of.
    connect(reply, &QObject::destroyed, this, [this] {
        if (m_ended)
            return;
        emit error(ConnectionErrors::UnknownError);
        end();
    });
}

void IA_GetPaymentHistory::end()
{
    m_ended = true;
    deleteLater();
}

} // namespace Interactor::Action
