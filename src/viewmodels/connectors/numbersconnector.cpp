/*
 * Connects the numbers page: closing pops the main stack, and its alerts go to the application's
 * attention2.
 */
#include "numbersconnector.h"

#include "numbersviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

Numbers::Numbers(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    using VM = ViewModel::Numbers;
    auto *screen = qobject_cast<VM *>(viewModel);
    auto *main = WireFrame::Main::instance();
    QObject::connect(screen, &VM::hideMe, main, &WireFrame::Main::popFromStack);
    QObject::connect(screen, &VM::attention2, WireFrame::Application::instance(),
                     &WireFrame::Application::attention2);
    // Each requestCustomerNumbers from the main router makes the page reload through loadNumbers;
    // the service numbers page hears the same signal.
    QObject::connect(main, &WireFrame::Main::requestCustomerNumbers, screen, &VM::loadNumbers);
}

} // namespace WireFrameConnector
