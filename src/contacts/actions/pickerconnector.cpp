/*
 * Nothing happens on this platform: the context is ignored, and the callback is stored but never
 * invoked.
 */
#include "pickerconnector.h"

namespace Interactor::Action {

IA_PickerConnector::IA_PickerConnector(const QObject *, Callback callback)
    : m_callback(std::move(callback))
{ }

void IA_PickerConnector::runWithInteractor(QPointer<Interactor> &) { }

} // namespace Interactor::Action
