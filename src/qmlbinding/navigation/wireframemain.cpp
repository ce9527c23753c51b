/*
 * Gives the main-window router its one shared instance, made on first use.
 */
#include "wireframemain.h"

namespace WireFrame {

Main::Main(QObject *parent)
    : Base(parent)
{ }

Main *Main::instance()
{
    return sharedInstance<Main>();
}

} // namespace WireFrame
