#pragma once

#include "connectionerrors.h"

namespace Interactor::Action {

// What a web action tells the screens about a failed call: no network for
// the network layer's connection and proxy failures, anything else (the
// server, the answer, a refused call) as unknown.
ConnectionErrors::Type connectionErrorOf(int replyErrorCode);

} // namespace Interactor::Action
