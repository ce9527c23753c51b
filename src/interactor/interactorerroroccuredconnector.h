#pragma once

#include "actionbase.h"
#include "interactorerrors.h"

#include <functional>

namespace Interactor::Action {

// Subscribes a callback to the errors the facade reports from now on (none
// earlier, no current value). The callback runs on the context's thread for
// as long as the context and the facade both live; a context gone before the
// run gets no subscription.
class IA_InteractorErrorOccuredConnector : public InteractorBase
{
public:
    using Callback = std::function<void(InteractorErrors)>;

    IA_InteractorErrorOccuredConnector(const QObject *context, Callback callback);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    Callback m_callback;
};

} // namespace Interactor::Action
