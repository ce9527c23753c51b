#pragma once

#include "actionbase.h"

#include <functional>

namespace Interactor::Action {

// Calls back, in the context's thread, whenever the accounts list changes a
// row or is reloaded (the first load of the stored accounts is a reload), for
// as long as the context lives. Nothing is delivered when subscribing.
class IA_AccountsModelChangedInformer : public InteractorBase
{
    Q_OBJECT

public:
    using Callback = std::function<void()>;

    IA_AccountsModelChangedInformer(QObject *context, Callback callback);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    Callback m_callback;
    // Read only in the context's thread, inside the deliveries.
    QPointer<QObject> m_context;
};

} // namespace Interactor::Action
