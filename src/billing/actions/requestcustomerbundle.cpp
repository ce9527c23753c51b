/*
 * Passes the request to the bundles manager; nothing is reported back by this action.
 */
#include "requestcustomerbundle.h"

#include "bundlesmanager.h"

namespace Interactor::Action {

void IA_RequestCustomerBundle::run(BundlesManager &manager)
{
    manager.request();
}

} // namespace Interactor::Action
