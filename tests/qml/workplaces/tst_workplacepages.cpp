/*
 * Runs the workplacepages Quick tests, with WorkplacePagesSetup preparing the application and
 * engine.
 */
#include "workplacepagessetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(workplacepages, WorkplacePagesSetup)
