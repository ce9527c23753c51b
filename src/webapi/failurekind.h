#pragma once

namespace JsonRpcApi {

// What a failed call says about the server, by the code of its error: what
// the user is told, and how the call is tried again.
enum class FailureKind {
    // No answer came: the network or the server's address cannot be reached.
    NoNetwork,
    // An answer came but was no usable JSON-RPC answer (an error status
    // without a JSON-RPC error, a body that is not JSON, a result of the
    // wrong shape, a redirect elsewhere).
    ServerError,
    // The server answered with an error of its own: it refuses the call.
    Refused,
};

FailureKind failureKindOf(int code);

} // namespace JsonRpcApi
