/*
 * Sends one AddToBlackListByNumbers request that carries the mask and the numbers.
 */
#include "addtoblacklistbynumbers.h"

#include "blacklistrequests.h"
#include "send.h"

namespace Interactor::Action {

IA_AddToBlackListByNumbers::IA_AddToBlackListByNumbers(const QString &mask, const QStringList &numbers)
    : m_mask(mask)
    , m_numbers(numbers)
{ }

void IA_AddToBlackListByNumbers::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    // qOverload<> picks the finished() overload without arguments; follow() turns every failure
    // into error().
    follow(send<AddToBlackListByNumbers>(&api, m_mask, m_numbers),
           qOverload<>(&AddToBlackListByNumbersReply::finished), [this] { Q_EMIT success(); });
}

} // namespace Interactor::Action
