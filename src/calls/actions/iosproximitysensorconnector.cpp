/*
 * The context and callback are stored, but running the action does nothing with them, so the
 * callback is never called.
 */
#include "iosproximitysensorconnector.h"

namespace Interactor::Action {

IA_IosProximitySensorConnector::IA_IosProximitySensorConnector(const QObject *context, Callback callback)
    : m_context(context)
    , m_callback(std::move(callback))
{ }

void IA_IosProximitySensorConnector::runWithInteractor(QPointer<Interactor> &) { }

} // namespace Interactor::Action
