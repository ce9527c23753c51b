#include "getnumbercodesregions.h"

#include "send.h"
#include "settings.h"

namespace Interactor::Action {

IA_GetNumberCodesRegions::IA_GetNumberCodesRegions(JsonRpcApi::NumberTypeCode type)
    : m_type(type)
    , m_end(this, [this](ConnectionErrors::Type type) { emit error(type); })
{
    setAutoDelete(false);
}

void IA_GetNumberCodesRegions::execute()
{
    using namespace JsonRpcApi::v2;
    const QPointer<GetNumberCodesRegionsReply> reply = send<GetNumberCodesRegions>(
        &service<::JsonRpcApi::v2::JsonRpcApi>(), m_type, service<Settings>().language());
    RequestContext *context = m_end.watch(reply);
    if (!reply)
        return;
    connect(reply,
            QOverload<const ::JsonRpcApi::KovNumberCodesRegions &>::of(&GetNumberCodesRegionsReply::finished),
            context, [this](const ::JsonRpcApi::KovNumberCodesRegions &regions) {
                m_end.report([this, regions] { emit received(regions); });
            });
}

} // namespace Interactor::Action
