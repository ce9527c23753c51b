#pragma once

#include "senderlogicbase.h"

#include <QPointer>

namespace JsonRpcApi::v2 {

namespace Token {
class Keeper;
}

namespace SenderLogic {

// Sends the methods that need the token: a child of the API object's token
// keeper, so a new sign-in or a sign-out ends the calls of the old one. It
// waits for an active token, and when the server refuses the token (HTTP 401
// or "TOKEN_INVALID") it asks for a new one and posts again, a bounded number
// of times. A token that cannot be had ends the call with an error.
class SecureSenderLogic : public SenderLogicBase
{
    Q_OBJECT

public:
    explicit SecureSenderLogic(JsonRpcApi *api);

    void prepareConnections() override;

protected:
    void sendRequest() override;
    void adjustRequest(QNetworkRequest &request, QByteArray &data) override;
    void onFinishedLogic(QNetworkReply *reply) override;
    QJsonObject defaultParams() const override;

private:
    Token::Keeper *keeper() const;
    void onTokenRefused();
    void waitForToken(Token::Keeper *keeper);

    QString m_postedToken;
    int m_tokenRenewals = 0;
    QPointer<QObject> m_tokenWait;
};

} // namespace SenderLogic
} // namespace JsonRpcApi::v2
