/*
 * Only the constructor of the router base is defined here.
 */
#include "wireframebase.h"

namespace WireFrame {

Base::Base(QObject *parent)
    : QObject(parent)
{ }

} // namespace WireFrame
