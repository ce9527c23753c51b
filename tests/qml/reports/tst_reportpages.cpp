#include "../records/recordspagessetup.h"

#include <QApplication>
#include <QtQuickTest>

// The report charts (Qt Charts) paint through the graphics view, which needs
// the QApplication that the program has.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    RecordsPagesSetup setup;
    return quick_test_main_with_setup(argc, argv, "reportpages", QUICK_TEST_SOURCE_DIR, &setup);
}
