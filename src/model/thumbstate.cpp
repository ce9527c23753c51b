/*
 * Constructs static registrars: one for ThumbState in QML version 3.0 with the error text, and one
 * for its State enum.
 */
#include "thumbstate.h"

#include "typeregistrars.h"

namespace {

const QmlUncreatableTypeRegistrar<ThumbState>
    s_thumbStateQmlRegistrar("Zel.Model", 3, 0, "ThumbState",
                             "Objects of type ThumbState cannot be created from QML");
const TypeRegistrar<ThumbState::State> s_thumbStateRegistrar("ThumbState::State");

} // namespace
