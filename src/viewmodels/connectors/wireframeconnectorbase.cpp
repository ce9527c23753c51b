/*
 * Makes the connections that every connector inherits, joining signals declared on the base view
 * model to the two router singletons.
 */
#include "wireframeconnectorbase.h"

#include "viewmodelbase.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

// Runs before each derived connector's constructor, so every screen's stack push and pop requests
// reach the main router whatever its own connector adds.
Base::Base(ViewModel::Base *viewModel)
{
    auto *application = WireFrame::Application::instance();
    auto *main = WireFrame::Main::instance();
    QObject::connect(viewModel, &ViewModel::Base::notImplemented, application,
                     &WireFrame::Application::notImplemented);
    QObject::connect(viewModel, &ViewModel::Base::startRegistration, main,
                     &WireFrame::Main::startRegistration);
    QObject::connect(viewModel, &ViewModel::Base::pushPageToStack, main, &WireFrame::Main::pushPageToStack);
    QObject::connect(viewModel, &ViewModel::Base::pushPageToStackOnce, main,
                     &WireFrame::Main::pushPageToStackOnce);
    QObject::connect(viewModel, &ViewModel::Base::popFromStack, main, &WireFrame::Main::popFromStack);
    QObject::connect(viewModel, &ViewModel::Base::popAllFromStack, main, &WireFrame::Main::popAllFromStack);
}

} // namespace WireFrameConnector
