/*
 * Forwards a contact row's DTMF digits to the DTMF router singleton; the base class adds the
 * navigation connections every screen shares.
 */
#include "listdelegateextensionconnector.h"

#include "listdelegateextensionviewmodel.h"
#include "wireframedtmf.h"

namespace WireFrameConnector {

ListDelegateExtension::ListDelegateExtension(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::ListDelegateExtension *>(viewModel);
    QObject::connect(screen, &ViewModel::ListDelegateExtension::setDtmfs, WireFrame::Dtmf::instance(),
                     &WireFrame::Dtmf::setDtmf);
}

} // namespace WireFrameConnector
