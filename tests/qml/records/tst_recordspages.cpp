/*
 * Entry point of the call-records page tests, run with RecordsPagesSetup.
 */
#include "recordspagessetup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(recordspages, RecordsPagesSetup)
