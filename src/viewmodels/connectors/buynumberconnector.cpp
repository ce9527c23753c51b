/*
 * Routes the number purchase page's close, customer-number reload and success page requests to the
 * main window singleton.
 */
#include "buynumberconnector.h"

#include "buynumberviewmodel.h"
#include "wireframemain.h"

namespace WireFrameConnector {

BuyNumber::BuyNumber(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    using VM = ViewModel::BuyNumber;
    using Main = WireFrame::Main;
    // The view model must be a BuyNumber, or the cast gives null and nothing gets wired.
    auto *screen = qobject_cast<VM *>(viewModel);
    auto *main = Main::instance();
    QObject::connect(screen, &VM::hideMe, main, &Main::popFromStack);
    QObject::connect(screen, &VM::requestCustomerNumbers, main, &Main::requestCustomerNumbers);
    QObject::connect(screen, &VM::pushSuccessPage, main, &Main::pushSuccessPage);
}

} // namespace WireFrameConnector
