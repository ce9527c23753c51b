#pragma once

namespace JsonRpcApi {

// Codes of the reply's error signal besides the network layer's own
// (QNetworkReply::NetworkError) and the server's JSON-RPC codes.
namespace ErrorCode {
// The answer was JSON but unusable (no result or error, a rejected value).
inline constexpr int ProtocolError = -1;
// The call was refused before it was posted: an argument cannot be sent as
// the server expects it (for example a workplace id that is not a number).
inline constexpr int InvalidArgument = -2;
// The answer's body is not JSON. Kept apart from the network layer's small
// numbers, so an unreadable answer is never taken for a lost connection.
inline constexpr int InvalidJson = -32700;
// The server keeps refusing the token, or no token can be had.
inline constexpr int AuthenticationRequired = 204;
// The method is not offered by the current backend.
inline constexpr int RequestNotImplemented = 402;
// JSON-RPC "invalid params": the server names the fields it refuses.
inline constexpr int InvalidParams = -32602;
} // namespace ErrorCode

// The network layer's connection and proxy error ranges.
bool checkNoNetworkError(int code);
// "Authentication required" of the network layer, or invalid JSON-RPC params.
bool checkUnAuthorizedError(int code);

} // namespace JsonRpcApi
