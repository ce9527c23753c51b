/*
 * Requests the blacklists of every customer number at once and passes the map on unchanged through
 * success().
 */
#include "getblacklistforallnumbers.h"

#include "blacklistrequests.h"
#include "send.h"

namespace Interactor::Action {

void IA_GetBlackListForAllNumbers::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    follow(send<GetBlackListForAllNumbers>(&api), &GetBlackListForAllNumbersReply::finished,
           [this](const QMap<QString, QList<QString>> &blackLists) { Q_EMIT success(blackLists); });
}

} // namespace Interactor::Action
