/*
 * Queues the rate screen's two actions: construction records when it was shown, and any rating
 * deactivates the screen.
 */
#include "rateappviewmodel.h"

#include "deactivateratescreen.h"
#include "updateshowndate.h"

namespace ViewModel {

RateApp::RateApp(QObject *parent)
    : Base(parent)
{
    Q_EMIT inqueueAction(new Interactor::Action::RateScreen::IA_UpdateShownDate);
}

void RateApp::rated(const QString &)
{
    Q_EMIT inqueueAction(new Interactor::Action::RateScreen::IA_DeactivateRateScreen);
}

} // namespace ViewModel
