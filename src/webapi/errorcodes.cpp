/*
 * Sorts numeric error codes into no-network and unauthorized groups by fixed ranges.
 */
#include "errorcodes.h"

namespace JsonRpcApi {

bool checkNoNetworkError(int code)
{
    return (code >= 1 && code <= 99) || (code >= 101 && code <= 199);
}

bool checkUnAuthorizedError(int code)
{
    return code == 204 || code == -32602;
}

} // namespace JsonRpcApi
