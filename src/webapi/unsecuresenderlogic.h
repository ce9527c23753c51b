#pragma once

#include "senderlogicbase.h"

namespace JsonRpcApi::v2::SenderLogic {

// Sends the methods that need no token; a child of the API object.
class UnsecureSenderLogic : public SenderLogicBase
{
    Q_OBJECT

public:
    explicit UnsecureSenderLogic(JsonRpcApi *api);

protected:
    void adjustRequest(QNetworkRequest &request, QByteArray &data) override;
    void onFinishedLogic(QNetworkReply *reply) override;
};

} // namespace JsonRpcApi::v2::SenderLogic
