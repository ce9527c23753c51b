/*
 * Sends token-free calls at high network priority, leaves the body untouched, and hands each
 * finished network reply straight to the call's reply object.
 */
#include "unsecuresenderlogic.h"

#include "replybase.h"

#include <QNetworkRequest>

namespace JsonRpcApi::v2::SenderLogic {

UnsecureSenderLogic::UnsecureSenderLogic(JsonRpcApi *api)
    : SenderLogicBase(api)
{ }

void UnsecureSenderLogic::adjustRequest(QNetworkRequest &request, QByteArray &)
{
    request.setPriority(QNetworkRequest::HighPriority);
}

void UnsecureSenderLogic::onFinishedLogic(QNetworkReply *reply)
{
    this->reply()->onNetworkProcessFinished(reply);
}

} // namespace JsonRpcApi::v2::SenderLogic
