/*
 * Builds an observer that ignores its type and foreground choice and holds no platform.
 */
#include "pushobserver.h"

namespace Platform::Push {

Observer::Observer(Type, bool, QObject *parent)
    : QObject(parent)
{ }

Observer::~Observer() = default;

} // namespace Platform::Push
