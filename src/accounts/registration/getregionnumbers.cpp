/*
 * Sends one request for the numbers of the region captured at construction, using the API object
 * handed to run(). The list or the failure is reported through m_end.
 */
#include "getregionnumbers.h"

#include "send.h"

namespace Interactor::Action {

IA_GetRegionNumbers::IA_GetRegionNumbers(const QString &region)
    : m_region(region)
    , m_end(this, [this](ConnectionErrors::Type failure) { emit error(failure); })
{
    setAutoDelete(false);
}

void IA_GetRegionNumbers::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    // Here the API arrives as run()'s argument rather than being looked up with service<>().
    m_end.watchResult(send<GetRegionNumbers>(&api, m_region),
                      QOverload<const ::JsonRpcApi::KovRegionNumbers &>::of(&GetRegionNumbersReply::finished),
                      [this](const ::JsonRpcApi::KovRegionNumbers &numbers) { emit received(numbers); });
}

} // namespace Interactor::Action
