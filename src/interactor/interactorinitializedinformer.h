#pragma once

#include "actionbase.h"

namespace Interactor::Action {

// Reports once that the facade has finished its staged start: at once when it
// already has, otherwise when it does. Any number may wait at a time. Lives
// until it has reported; one that cannot reach the facade goes after its run.
class IA_InteractorInitializedInformer : public InteractorBase
{
    Q_OBJECT

public:
    IA_InteractorInitializedInformer();

Q_SIGNALS:
    void initialized();

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    void deliver();

    bool m_reachedFacade = false;
    bool m_delivered = false;
};

} // namespace Interactor::Action
