#pragma once

#include "fakenetworkpath.h"
#include "networkaccessibility.h"
#include "registertypes.h"
#include "typeregistratorprocessor.h"

#include <QLoggingCategory>

// What a test program that runs the real facade does first: the types
// registered as the program registers them, the database's debug lines kept
// out of the log, and `network` in place of the system's network path for
// every monitor the engine makes.
inline void prepareFacadeTest(Platform::FakeNetworkPath &network)
{
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    Zadedodev::RegisterTypes();
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
    Platform::NetworkAccessibility::setImplFactory(network.factory());
}
