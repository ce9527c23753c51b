#pragma once

#include "actionbase.h"

#include <functional>

namespace Interactor::Action {

// Calls back, on the context's thread, each time the facade applies another
// product-settings zone (its start applies the stored one). Nothing is
// delivered at subscription; the subscription ends with the context.
class IA_ApplicationZoneChangedObserver : public InteractorBase
{
    Q_OBJECT

public:
    using Callback = std::function<void()>;

    IA_ApplicationZoneChangedObserver(QObject *context, Callback callback);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    Callback m_callback;
};

} // namespace Interactor::Action
