#include "connectionerrormapping.h"

#include "errorcodes.h"
#include "typeregistrars.h"

namespace {
// The error argument of the web actions crosses to the screens queued, by name.
const TypeRegistrar<ConnectionErrors::Type> connectionErrorRegistrar("ConnectionErrors::Type");
} // namespace

namespace Interactor::Action {

ConnectionErrors::Type connectionErrorOf(int replyErrorCode)
{
    return JsonRpcApi::checkNoNetworkError(replyErrorCode) ? ConnectionErrors::NoNetworkError
                                                           : ConnectionErrors::UnknownError;
}

} // namespace Interactor::Action
