/*
 * Wires the application window router to the application view model. Alerts, DTMF playback, the
 * in-call screen, registration steps, keyboard spacers, zone updates and the geolocation notice
 * flow from the router into the screen. One connection runs the other way.
 */
#include "applicationconnector.h"

#include "applicationviewmodel.h"
#include "wireframeapplication.h"

namespace WireFrameConnector {

Application::Application(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    // The view model must be an Application; any other type gives a null screen, and then no
    // connection below is made.
    auto *screen = qobject_cast<ViewModel::Application *>(viewModel);
    auto *router = WireFrame::Application::instance();
    using VM = ViewModel::Application;
    using R = WireFrame::Application;
    QObject::connect(router, &R::notImplemented, screen, &VM::notImplementedProcessing);
    QObject::connect(router, &R::attention, screen, &VM::attention);
    QObject::connect(router, &R::attention2, screen, &VM::attention2);
    QObject::connect(router, &R::attention3, screen, &VM::attention3);
    QObject::connect(router, &R::attention2parent, screen, &VM::attention2parent);
    QObject::connect(router, &R::playDtmf, screen, &VM::playDtmf);
    QObject::connect(router, &R::stopPlayingLastDtmf, screen, &VM::stopPlayingLastDtmf);
    QObject::connect(router, &R::showCurrentCallsView, screen, &VM::showCurrentCallsView);
    // The router's start and abort of registration map to the screen's moves to registration and
    // back to activation.
    QObject::connect(router, &R::startRegistration, screen, &VM::proceedToRegistration);
    QObject::connect(router, &R::abortRegistration, screen, &VM::proceedToActivation);
    QObject::connect(router, &R::startOnboarding, screen, &VM::startOnboarding);
    QObject::connect(router, &R::enableTopKeyboardSpacer, screen, &VM::enableTopKeyboardSpacer);
    QObject::connect(router, &R::enableBottomKeyboardSpacer, screen, &VM::enableBottomKeyboardSpacer);
    QObject::connect(router, &R::applicationZoneUpdated, screen, &VM::applicationZoneUpdated);
    QObject::connect(router, &R::showGeoLocationDisabled, screen, &VM::showGeoLocationDisabled);
    // This is the only connection from screen to router.
    QObject::connect(screen, &VM::deeplinkReceived, router, &R::deeplinkReceived);
}

} // namespace WireFrameConnector
