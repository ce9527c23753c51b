#include "getnewnumberlistwhithprice.h"

#include "numberlistrequests.h"
#include "oneoutcome.h"
#include "send.h"

#include <limits>

namespace Interactor::Action {

IA_GetNewNumberListWhithPrice::IA_GetNewNumberListWhithPrice(const QString &regionCode, unsigned int count)
    : m_regionCode(regionCode)
    , m_count(count)
{
    setAutoDelete(false);
}

void IA_GetNewNumberListWhithPrice::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    // The web API takes a signed count; more than it holds is as good as all.
    const int limit = int(qMin<unsigned int>(m_count, std::numeric_limits<int>::max()));
    reportOneOutcome(
        this, send<GetNewNumberListWithPrice>(&api, m_regionCode, limit),
        &GetNewNumberListWithPriceReply::finished,
        [this](const NewNumber::NewNumberList &list) { emit finished(list); },
        [this](ConnectionErrors::Type) { emit error(); });
}

} // namespace Interactor::Action
