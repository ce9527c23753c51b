/*
 * Only triggers the controller's UpdateAccountInfo, and emits nothing itself.
 */
#include "requestcurrentaccountinfoupdate.h"

namespace Interactor::Action {

void IA_RequestCurrentAccountInfoUpdate::execute()
{
    service<AccountController>().UpdateAccountInfo();
}

} // namespace Interactor::Action
