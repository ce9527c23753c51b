#pragma once

#include "actionbase.h"
#include "contactidentity.h"

#include <functional>

namespace Interactor::Action {

// Calls back, in the context's thread, when the company contact list is
// reset (resetCallback) and with the identity of each contact that is added
// to it, changed in it or removed from it (contactCallback). Nothing is
// delivered at once; the subscription ends with the context.
class IA_ContactUpdatedNotifierConnector : public InteractorBase
{
    Q_OBJECT

public:
    using ResetCallback = std::function<void()>;
    using ContactCallback = std::function<void(const Model::Contacts::Identity &)>;

    IA_ContactUpdatedNotifierConnector(QObject *context, ResetCallback resetCallback,
                                       ContactCallback contactCallback);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    const QPointer<QObject> m_context;
    const ResetCallback m_resetCallback;
    const ContactCallback m_contactCallback;
};

} // namespace Interactor::Action
