#pragma once

#include "bundlesmanager.h"
#include "familybases.h"

#include <functional>

namespace Interactor::Action {

// Follows the customer's bundles: the callback gets the current bundle, the
// next one and the manager's state at once and then at every change, in the
// context's thread, for as long as the context lives.
class IA_MyBundleConnector : public BundlesManagerBase
{
    Q_OBJECT

public:
    using Callback = std::function<void(Bundle::BundlePtr currentBundle, Bundle::BundlePtr nextBundle,
                                        BundlesManager::State state)>;

    IA_MyBundleConnector(QObject *context, Callback callback);

Q_SIGNALS:
    void bundle(Bundle::BundlePtr currentBundle, Bundle::BundlePtr nextBundle, BundlesManager::State state);

protected:
    void run(BundlesManager &manager) override;

private:
    Callback m_callback;
};

} // namespace Interactor::Action
