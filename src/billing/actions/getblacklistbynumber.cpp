/*
 * Requests the blacklist masks of one number and passes them on through success().
 */
#include "getblacklistbynumber.h"

#include "blacklistrequests.h"
#include "send.h"

namespace Interactor::Action {

IA_GetBlackListByNumber::IA_GetBlackListByNumber(const QString &number)
    : m_number(number)
{ }

void IA_GetBlackListByNumber::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    // follow() sends the reply's error, a missing network and a silent end to error().
    follow(send<GetBlackListByNumber>(&api, m_number), &GetBlackListByNumberReply::finished,
           [this](const QList<QString> &masks) { Q_EMIT success(masks); });
}

} // namespace Interactor::Action
