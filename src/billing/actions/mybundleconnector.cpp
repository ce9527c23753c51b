#include "mybundleconnector.h"

namespace Interactor::Action {

IA_MyBundleConnector::IA_MyBundleConnector(QObject *context, Callback callback)
    : m_callback(std::move(callback))
{
    setContext(context);
}

void IA_MyBundleConnector::run(BundlesManager &manager)
{
    // Both deliveries cross to the context's thread through one queue, so the
    // state of this moment always arrives before any later change.
    connectToContext(&manager, &BundlesManager::stateChanged, m_callback);
    connectToContext(this, &IA_MyBundleConnector::bundle, m_callback);
    emit bundle(manager.currentBundle(), manager.nextBundle(), manager.state());
}

} // namespace Interactor::Action
