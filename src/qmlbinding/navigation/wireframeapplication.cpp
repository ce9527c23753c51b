/*
 * Gives the application router its one shared instance, made on first use.
 */
#include "wireframeapplication.h"

namespace WireFrame {

Application::Application(QObject *parent)
    : Base(parent)
{ }

Application *Application::instance()
{
    return sharedInstance<Application>();
}

} // namespace WireFrame
