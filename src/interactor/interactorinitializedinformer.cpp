#include "interactorinitializedinformer.h"

#include "interactor.h"

namespace Interactor::Action {

IA_InteractorInitializedInformer::IA_InteractorInitializedInformer()
{
    setAutoDelete(false);
    // Without the facade there is nothing to wait for, and nothing else
    // would ever delete the action.
    connect(
        this, &InteractorBase::actionFinished, this,
        [this] {
            if (!m_reachedFacade)
                deleteLater();
        },
        Qt::DirectConnection);
}

void IA_InteractorInitializedInformer::runWithInteractor(QPointer<Interactor> &interactor)
{
    m_reachedFacade = true;
    if (interactor->isInitialized()) {
        deliver();
        return;
    }
    // Both live on the worker thread, so this runs inside the facade's emission.
    connect(interactor, &Interactor::initialized, this, &IA_InteractorInitializedInformer::deliver);
    // A facade that goes without finishing its start leaves nothing to wait for.
    connect(interactor, &QObject::destroyed, this, &QObject::deleteLater);
}

void IA_InteractorInitializedInformer::deliver()
{
    if (m_delivered)
        return;
    m_delivered = true;
    emit initialized();
    deleteLater();
}

} // namespace Interactor::Action
