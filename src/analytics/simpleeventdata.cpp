#include "simpleeventdata.h"

#include "typeregistrars.h"

namespace {

// Pages of either module name the notifications by this enum.
const QmlUncreatableTypeRegistrar<SimpleEventData>
    s_simpleEventDataQmlRegistrar("ZEL.ViewModel", 3, 0, "SimpleEventData",
                                  "SimpleEventData need just use Name enum");

} // namespace
