#pragma once

#include <QString>

#include <functional>

// Callables the facade hands to actions in place of its own operations.
namespace Interactor::AdvertisingId {
using Method = std::function<QString()>;
} // namespace Interactor::AdvertisingId
