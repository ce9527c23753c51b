#pragma once

#include "actionbase.h"

#include <functional>

namespace Interactor::Action {

// Calls back, in the context's thread, whenever the company contact list is
// reset or one of its rows changes. Nothing is delivered at once; the
// subscription ends with the context.
class IA_ContactsModelUpdatedNotifierConnector : public InteractorBase
{
    Q_OBJECT

public:
    using Callback = std::function<void()>;

    IA_ContactsModelUpdatedNotifierConnector(QObject *context, Callback callback);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    const QPointer<QObject> m_context;
    const Callback m_callback;
};

} // namespace Interactor::Action
