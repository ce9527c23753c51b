/*
 * Wires a bundle-change action to a screen and queues it. One template connects the action's
 * finished and error signals, and the two overloads only choose the action type. Because the
 * screen is the context object of both connections, the handlers follow the screen's lifetime and
 * thread.
 */
#include "bundlechange.h"

#include "requestcustomerbundle.h"
#include "restorecustomerbundle.h"
#include "setbundlecustomer.h"
#include "viewmodelbase.h"

namespace TariffScreens {

namespace {

template<typename Change>
void queue(ViewModel::Base *screen, Change *change, std::function<void()> succeeded,
           std::function<void()> failed)
{
    // The caller's success handler runs first. A customer-bundle request is then queued so that
    // the bundles manager reports the changed state.
    QObject::connect(change, &Change::finished, screen, [screen, succeeded = std::move(succeeded)] {
        succeeded();
        Q_EMIT screen->inqueueAction(new Interactor::Action::IA_RequestCustomerBundle);
    });
    // On error only the caller's handler runs, and nothing is requested again.
    QObject::connect(change, &Change::error, screen, std::move(failed));
    Q_EMIT screen->inqueueAction(change);
}

} // namespace

void queueBundleChange(ViewModel::Base *screen, Interactor::Action::IA_SetBundleCustomer *change,
                       std::function<void()> succeeded, std::function<void()> failed)
{
    queue(screen, change, std::move(succeeded), std::move(failed));
}

void queueBundleChange(ViewModel::Base *screen, Interactor::Action::IA_RestoreCustomerBundle *change,
                       std::function<void()> succeeded, std::function<void()> failed)
{
    queue(screen, change, std::move(succeeded), std::move(failed));
}

} // namespace TariffScreens
