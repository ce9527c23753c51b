/*
 * Asks the server for a signed-in portal link to m_innerUrl. reportOneOutcome passes on the link
 * or the mapped ConnectionErrors type once, then deletes the action.
 */
#include "getportalauthedlink.h"

#include "oneoutcome.h"
#include "portallinkrequests.h"
#include "send.h"

namespace Interactor::Action {

IA_GetPortalAuthedLink::IA_GetPortalAuthedLink(const QString &innerUrl)
    : m_innerUrl(innerUrl)
{
    setAutoDelete(false);
}

void IA_GetPortalAuthedLink::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    reportOneOutcome(
        this, send<GetPortalAuthedLink>(&api, m_innerUrl), &GetPortalAuthedLinkReply::linkReceived,
        [this](const QString &link) { emit linkReceived(link); },
        [this](ConnectionErrors::Type failure) { emit error(failure); });
}

} // namespace Interactor::Action
