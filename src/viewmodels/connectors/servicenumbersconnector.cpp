/*
 * Connects a list of service numbers: close pops the main stack, and the main router's
 * requestCustomerNumbers triggers requestNumbers to reload.
 */
#include "servicenumbersconnector.h"

#include "servicenumbersviewmodel.h"
#include "wireframemain.h"

namespace WireFrameConnector {

ServiceNumbers::ServiceNumbers(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    using VM = ViewModel::ServiceNumbers;
    auto *screen = qobject_cast<VM *>(viewModel);
    auto *main = WireFrame::Main::instance();
    QObject::connect(screen, &VM::hideMe, main, &WireFrame::Main::popFromStack);
    // The numbers page shares this router signal, so one emission refreshes both lists.
    QObject::connect(main, &WireFrame::Main::requestCustomerNumbers, screen, &VM::requestNumbers);
}

} // namespace WireFrameConnector
