#include "getregionnumbers.h"

#include "send.h"

namespace Interactor::Action {

IA_GetRegionNumbers::IA_GetRegionNumbers(const QString &region)
    : m_region(region)
    , m_end(this, [this](ConnectionErrors::Type type) { emit error(type); })
{
    setAutoDelete(false);
}

void IA_GetRegionNumbers::run(JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    const QPointer<GetRegionNumbersReply> reply = send<GetRegionNumbers>(&api, m_region);
    RequestContext *context = m_end.watch(reply);
    if (!reply)
        return;
    connect(reply, QOverload<const ::JsonRpcApi::KovRegionNumbers &>::of(&GetRegionNumbersReply::finished),
            context, [this](const ::JsonRpcApi::KovRegionNumbers &numbers) {
                m_end.report([this, numbers] { emit received(numbers); });
            });
}

} // namespace Interactor::Action
