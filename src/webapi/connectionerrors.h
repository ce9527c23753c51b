#pragma once

#include <QObject>

// How a web action tells the user interface that its request failed: the
// pages only distinguish a missing network from everything else.
namespace ConnectionErrors {
Q_NAMESPACE

enum Type {
    UnknownError = 0,
    NoNetworkError = 1,
};
Q_ENUM_NS(Type)

} // namespace ConnectionErrors
