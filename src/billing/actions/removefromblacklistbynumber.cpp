/*
 * Sends the removal of m_masks from the blacklist of m_number and hands the reply to follow() of
 * BlackListAction. success() is emitted when the reply's finished overload without arguments
 * fires, which qOverload<> selects.
 */
#include "removefromblacklistbynumber.h"

#include "blacklistrequests.h"
#include "send.h"

namespace Interactor::Action {

IA_RemoveFromBlackListByNumber::IA_RemoveFromBlackListByNumber(const QString &number,
                                                               const QStringList &masks)
    : m_number(number)
    , m_masks(masks)
{ }

void IA_RemoveFromBlackListByNumber::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    follow(send<RemoveFromBlackListByNumber>(&api, m_number, m_masks),
           qOverload<>(&RemoveFromBlackListByNumberReply::finished), [this] { Q_EMIT success(); });
}

} // namespace Interactor::Action
