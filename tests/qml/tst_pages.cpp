#include "qmltestsetup.h"

#include <QApplication>
#include <QtQuickTest>

// The report charts (Qt Charts) paint through the graphics view, which needs
// the QApplication that the program has, where Quick Test alone would make a
// QGuiApplication.
int main(int argc, char **argv)
{
    // As the program does: Qt WebEngine, which starts with the first web
    // page long after the application object, needs shared contexts set
    // before that object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    QApplication application(argc, argv);
    QmlTestSetup setup;
    return quick_test_main_with_setup(argc, argv, "pages", QUICK_TEST_SOURCE_DIR, &setup);
}
