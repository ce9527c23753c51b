/*
 * Builds the alert-only view model and wires it through its connector once, at construction.
 */
#include "notimplementedviewmodel.h"

#include "connectors/notimplementedconnector.h"

namespace ViewModel {

NotImplemented::NotImplemented(QObject *parent)
    : Base(parent)
{
    WireFrameConnector::NotImplemented connector(this);
}

} // namespace ViewModel
