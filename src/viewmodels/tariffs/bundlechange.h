#pragma once

#include <functional>

namespace ViewModel {
class Base;
}

namespace Interactor::Action {
class IA_SetBundleCustomer;
class IA_RestoreCustomerBundle;
} // namespace Interactor::Action

namespace TariffScreens {

// Queues a change (or the taking back of a scheduled change) of the
// customer's bundle for a screen. On success the bundles manager is asked
// again, so every open tariff screen hears the new bundles through its own
// subscription; the screen's handlers run in its thread and not at all once
// it is gone.
void queueBundleChange(ViewModel::Base *screen, Interactor::Action::IA_SetBundleCustomer *change,
                       std::function<void()> succeeded, std::function<void()> failed);
void queueBundleChange(ViewModel::Base *screen, Interactor::Action::IA_RestoreCustomerBundle *change,
                       std::function<void()> succeeded, std::function<void()> failed);

} // namespace TariffScreens
