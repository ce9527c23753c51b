/*
 * Makes the subscription-fee page's hideMe() pop the main wireframe stack. Any other connections
 * this page has come from the base connector.
 */
#include "subscriptionfeeconnector.h"

#include "subscriptionfeeviewmodel.h"
#include "wireframemain.h"

namespace WireFrameConnector {

SubscriptionFee::SubscriptionFee(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::SubscriptionFee *>(viewModel);
    QObject::connect(screen, &ViewModel::SubscriptionFee::hideMe, WireFrame::Main::instance(),
                     &WireFrame::Main::popFromStack);
}

} // namespace WireFrameConnector
