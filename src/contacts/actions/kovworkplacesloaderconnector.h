#pragma once

#include "abstractpapicontactsloader.h"
#include "accessoractionbase.h"

#include <functional>

class KovWorkplacesLoader;

namespace Interactor::Action {

// Follows the workplaces loader's state: calls back, in the context's
// thread, with the present state at once and then with every change, until
// the context goes.
//
// The loader lives in the GUI thread with the contact list. Its state is read
// and the subscription made there, in one step, so the present state reaches
// the callback before any later change; the action lives until that step has
// run.
class IA_KovWorkplacesLoaderConnector : public SingleAccessorActionBase<KovWorkplacesLoader>
{
    Q_OBJECT

public:
    using Callback = std::function<void(LoaderState state)>;

    IA_KovWorkplacesLoaderConnector(const QObject *context, Callback callback);

Q_SIGNALS:
    void currentState(LoaderState state);

protected:
    void run(KovWorkplacesLoader &loader) override;

private:
    const QPointer<QObject> m_context;
    const Callback m_callback;
    bool m_subscribing = false;
};

} // namespace Interactor::Action
