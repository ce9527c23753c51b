#include "paymentscardconnector.h"

#include "paymentscardviewmodel.h"
#include "wireframemain.h"

namespace WireFrameConnector {

PaymentsCard::PaymentsCard(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    using VM = ViewModel::PaymentsCard;
    auto *screen = qobject_cast<VM *>(viewModel);
    auto *main = WireFrame::Main::instance();
    QObject::connect(screen, &VM::hideMe, main, &WireFrame::Main::popFromStack);
    QObject::connect(screen, &VM::paymentsToProfile, main, &WireFrame::Main::paymentsToProfile);
    // The flag only ever turns true, so every change is a finished payment.
    QObject::connect(screen, &VM::paymentDoneChanged, main, &WireFrame::Main::cardPaySuccess);
}

} // namespace WireFrameConnector
