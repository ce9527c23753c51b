#pragma once

#include <QString>

namespace JsonRpcApi {

// The key that identifies this client application to the web API, read from
// the product settings at each call; empty when the setting is absent.
QString ownerKey();

} // namespace JsonRpcApi
