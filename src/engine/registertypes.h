#pragma once

namespace Zadedodev {
// Queues the registration of the engine's value types with the meta-type system
// and of CallStatus with QML. main runs the queue right after calling this.
void RegisterTypes();
} // namespace Zadedodev
