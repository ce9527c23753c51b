#pragma once

#include "familybases.h"

namespace Interactor::Action {

// Has the bundles manager ask for the customer's bundles again. The outcome
// reaches the screens through the manager's announcements
// (IA_MyBundleConnector), not through this action.
class IA_RequestCustomerBundle : public BundlesManagerBase
{
    Q_OBJECT

public:
    IA_RequestCustomerBundle() = default;

protected:
    void run(BundlesManager &manager) override;
};

} // namespace Interactor::Action
