/*
 * Forwards the sign-in screen's alerts, registration and onboarding requests and zone changes to
 * the application window singleton, one signal to one router signal.
 */
#include "activationconnector.h"

#include "activationviewmodel.h"
#include "wireframeapplication.h"

namespace WireFrameConnector {

Activation::Activation(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    // The view model must be an Activation. For any other type the cast gives null and none of the
    // connections below is made.
    auto *screen = qobject_cast<ViewModel::Activation *>(viewModel);
    auto *router = WireFrame::Application::instance();
    using VM = ViewModel::Activation;
    using R = WireFrame::Application;
    QObject::connect(screen, &VM::attention, router, &R::attention);
    QObject::connect(screen, &VM::attention2, router, &R::attention2);
    QObject::connect(screen, &VM::attention2parent, router, &R::attention2parent);
    QObject::connect(screen, &VM::startRegistration, router, &R::startRegistration);
    QObject::connect(screen, &VM::startOnboarding, router, &R::startOnboarding);
    // The zone change reaches the window under a different name, applicationZoneUpdated.
    QObject::connect(screen, &VM::zoneIndexChanged, router, &R::applicationZoneUpdated);
}

} // namespace WireFrameConnector
