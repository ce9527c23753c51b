#include "pushtokenrequests.h"

namespace JsonRpcApi::v2::PushToken {

void BaseReply::readError(const QJsonObject &error)
{
    readErrorAsServerWrote(error);
}

} // namespace JsonRpcApi::v2::PushToken
