/*
 * Subscribes the callback to the facade's zone-change signal; the guard from the constructor's
 * setContext runs it on the context's thread and ends it with the context.
 */
#include "applicationzonechangedobserver.h"

#include "interactor.h"

namespace Interactor::Action {

IA_ApplicationZoneChangedObserver::IA_ApplicationZoneChangedObserver(QObject *context, Callback callback)
    : m_callback(std::move(callback))
{
    setContext(context);
}

void IA_ApplicationZoneChangedObserver::runWithInteractor(QPointer<Interactor> &interactor)
{
    connectToContext(interactor.data(), &Interactor::applicationZoneChanged, m_callback);
}

} // namespace Interactor::Action
