/*
 * Requests the regions for one kind of number, passing the language from the settings store. The
 * server's list is emitted as received(), or a failure as error(), through m_end.
 */
#include "getnumbercodesregions.h"

#include "send.h"
#include "settings.h"

namespace Interactor::Action {

IA_GetNumberCodesRegions::IA_GetNumberCodesRegions(::JsonRpcApi::NumberTypeCode type)
    : m_type(type)
    , m_end(this, [this](ConnectionErrors::Type failure) { emit error(failure); })
{
    setAutoDelete(false);
}

void IA_GetNumberCodesRegions::execute()
{
    using namespace JsonRpcApi::v2;
    using ::JsonRpcApi::KovNumberCodesRegions;
    // The language is read when the request is sent, not when the action is built.
    m_end.watchResult(send<GetNumberCodesRegions>(&service<::JsonRpcApi::v2::JsonRpcApi>(), m_type,
                                                  service<Settings>().language()),
                      QOverload<const KovNumberCodesRegions &>::of(&GetNumberCodesRegionsReply::finished),
                      [this](const KovNumberCodesRegions &regions) { emit received(regions); });
}

} // namespace Interactor::Action
