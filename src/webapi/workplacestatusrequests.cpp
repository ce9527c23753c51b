/*
 * Builds the getAddWorkplaceStatus parameters from the creation tokens and returns the server's
 * status_list as a list of variants; a missing list gives an empty one.
 */
#include "workplacestatusrequests.h"

#include <QJsonArray>
#include <QJsonObject>

namespace JsonRpcApi::v2 {

QJsonObject GetAddWorkplaceStatus::paramsJson() const
{
    return {{QStringLiteral("wp_keys"), QJsonArray::fromStringList(m_tokens)}};
}

void GetAddWorkplaceStatusReply::readResult(const QJsonObject &result)
{
    emit finished(result.value(QLatin1String("status_list")).toArray().toVariantList());
}

} // namespace JsonRpcApi::v2
