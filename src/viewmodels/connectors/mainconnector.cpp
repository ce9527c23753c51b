/*
 * Binds the main view model to both routers. Each navigation request the main router emits lands
 * in the main view model slot of the same kind, which drives the main page stack. The main view
 * model's alerts, tab selection and geolocation request flow back out. Other connectors emit into
 * the main router, and this connector delivers those requests to the one main page.
 */
#include "mainconnector.h"

#include "mainviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

Main::Main(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::Main *>(viewModel);
    auto *main = WireFrame::Main::instance();
    auto *application = WireFrame::Application::instance();
    using VM = ViewModel::Main;
    using R = WireFrame::Main;
    // A Qt connection only carries signals emitted after it is made, so router requests sent
    // before the main view model is built never reach it.
    QObject::connect(main, &R::pushPageToStack, screen, &VM::pushPageToMainStack);
    QObject::connect(main, &R::pushPageToStackOnce, screen, &VM::pushPageToMainStackOnce);
    QObject::connect(main, &R::popFromStack, screen, &VM::popFromMainStack);
    QObject::connect(main, &R::popAllFromStack, screen, &VM::popAllFromMainStack);
    QObject::connect(main, &R::popFromStackImmediate, screen, &VM::popFromStackImmediate);
    QObject::connect(main, &R::paymentsToProfile, screen, &VM::paymentsToProfile);
    QObject::connect(main, &R::showReturnToCallFrame, screen, &VM::showReturnToCallFrame);
    QObject::connect(main, &R::hideReturnToCallFrame, screen, &VM::hideReturnToCallFrame);
    QObject::connect(main, &R::sendMissedUnreadCallsCountChanged, screen, &VM::missedUnreadCallsCountChanged);
    QObject::connect(main, &R::showContactsTab, screen, &VM::showContactsTab);
    QObject::connect(main, &R::startPhoneSelection, screen, &VM::startPhoneSelection);
    QObject::connect(main, &R::pushSuccessPage, screen, &VM::pushSuccessPage);
    QObject::connect(main, &R::showMicrophoneAccess, screen, &VM::showMicrophoneAccess);
    QObject::connect(main, &R::showGeoLocationAccess, screen, &VM::showGeoLocationAccess);
    QObject::connect(main, &R::showNoMicrophoneAlert, screen, &VM::showNoMicrophoneAlert);
    QObject::connect(main, &R::showRateAppScreen, screen, &VM::showRateAppScreen);
    QObject::connect(main, &R::showAccountCreationPrompt, screen, &VM::showAccountCreationPrompt);
    QObject::connect(main, &R::startRegistration, screen, &VM::startRegistration);
    QObject::connect(main, &R::updateApplication, screen, &VM::updateApplication);
    QObject::connect(main, &R::openWebPortal, screen, &VM::openWebPortal);
    QObject::connect(screen, &VM::attention, application, &WireFrame::Application::attention);
    QObject::connect(screen, &VM::attention2, application, &WireFrame::Application::attention2);
    QObject::connect(screen, &VM::showCurrentCallsView, application,
                     &WireFrame::Application::showCurrentCallsView);
    // The tab selection goes up to the main router, which the history connector relays back to the
    // calls tab view model.
    QObject::connect(screen, &VM::callsHistoryTabSelected, main, &R::callsHistoryTabSelected);
    // This joins the earlier router-to-screen connection of the same name into a chain: the
    // router's showGeoLocationAccess re-emits from the screen and reaches the application's
    // showGeoLocationDisabled.
    QObject::connect(screen, &VM::showGeoLocationAccess, application,
                     &WireFrame::Application::showGeoLocationDisabled);
    // Deep links reach the main view model from the application router, not from the main router.
    QObject::connect(application, &WireFrame::Application::deeplinkReceived, screen, &VM::onDeeplinkReceived);
}

} // namespace WireFrameConnector
