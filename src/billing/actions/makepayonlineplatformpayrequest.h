#pragma once

#include "familybases.h"

#include <QString>
#include <QUrlQuery>

namespace Interactor::Action {

// Posts a signed wallet payment query to the card-payment gateway and reports
// the gateway's one answer: finished() for a payment that went through, else
// error() with the gateway's code and message. It lives until then.
class IA_MakePayOnlinePlatformPayRequest : public PayOnlineApiBase
{
    Q_OBJECT

public:
    explicit IA_MakePayOnlinePlatformPayRequest(const QUrlQuery &query);

Q_SIGNALS:
    void error(int code, QString message);
    void finished();

protected:
    void run(XmlRpcApi::PayOnlineNetworkManager &gateway) override;

private:
    const QUrlQuery m_query;
};

} // namespace Interactor::Action
