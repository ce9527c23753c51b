/*
 * Routes the number pad's key-tone start and stop to the application router, its DTMF digits to
 * the DTMF router and its account prompt to the main router.
 */
#include "numberpadconnector.h"

#include "numberpadviewmodel.h"
#include "wireframeapplication.h"
#include "wireframedtmf.h"
#include "wireframemain.h"

namespace WireFrameConnector {

NumberPad::NumberPad(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::NumberPad *>(viewModel);
    auto *application = WireFrame::Application::instance();
    using VM = ViewModel::NumberPad;
    using A = WireFrame::Application;
    QObject::connect(screen, &VM::playDtmf, application, &A::playDtmf);
    QObject::connect(screen, &VM::stopPlayingLastDtmf, application, &A::stopPlayingLastDtmf);
    // The pad's plain attention signal feeds the application's attention2 handler rather than
    // attention.
    QObject::connect(screen, &VM::attention, application, &A::attention2);
    QObject::connect(screen, &VM::setDtmfs, WireFrame::Dtmf::instance(), &WireFrame::Dtmf::setDtmf);
    QObject::connect(screen, &VM::showAccountCreationPrompt, WireFrame::Main::instance(),
                     &WireFrame::Main::showAccountCreationPrompt);
}

} // namespace WireFrameConnector
