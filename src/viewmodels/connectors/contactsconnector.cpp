/*
 * Connects the contacts tab's alerts to the application window, and hands the DTMF digits of a
 * call it places to the DTMF singleton.
 */
#include "contactsconnector.h"

#include "contactsviewmodel.h"
#include "wireframeapplication.h"
#include "wireframedtmf.h"

namespace WireFrameConnector {

Contacts::Contacts(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::Contacts *>(viewModel);
    QObject::connect(screen, &ViewModel::Contacts::attention, WireFrame::Application::instance(),
                     &WireFrame::Application::attention2);
    // The screen's setDtmfs signal feeds the DTMF singleton's setDtmf.
    QObject::connect(screen, &ViewModel::Contacts::setDtmfs, WireFrame::Dtmf::instance(),
                     &WireFrame::Dtmf::setDtmf);
}

} // namespace WireFrameConnector
