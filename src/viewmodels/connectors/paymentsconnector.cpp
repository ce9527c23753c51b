/*
 * Connects the payments page: closing pops the main stack, and both of its alert kinds go to the
 * application router.
 */
#include "paymentsconnector.h"

#include "paymentsviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

Payments::Payments(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    using VM = ViewModel::Payments;
    using App = WireFrame::Application;
    auto *screen = qobject_cast<VM *>(viewModel);
    auto *main = WireFrame::Main::instance();
    QObject::connect(screen, &VM::hideMe, main, &WireFrame::Main::popFromStack);
    QObject::connect(screen, &VM::attention2, App::instance(), &App::attention2);
    QObject::connect(screen, &VM::attention, App::instance(), &App::attention);
    // This is the second half of the card-payment relay: the card page's paymentDoneChanged
    // reaches the main router's cardPaySuccess, which lands here.
    QObject::connect(main, &WireFrame::Main::cardPaySuccess, screen, &VM::cardPaySuccess);
}

} // namespace WireFrameConnector
