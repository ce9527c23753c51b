#include "connectionstates.h"

#include "typeregistrars.h"

namespace {

// Lets the states travel in queued signals. QML learns the type from the QML
// binding's own registration routine.
const TypeRegistrar<ConnectionStates::Type> s_connectionStatesRegistrar("ConnectionStates::Type");

} // namespace

ConnectionStates::ConnectionStates(QObject *parent)
    : QObject(parent)
{ }
