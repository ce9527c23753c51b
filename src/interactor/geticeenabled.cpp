/*
 * Emits the configurator's ICE flag as 1 or 0 through iceEnbled(), logging each request.
 */
#include "geticeenabled.h"

#include "interactorlog.h"
#include "phoneconfigurator.h"

namespace Interactor::Action {

void IA_GetIceEnabled::execute()
{
    qCDebug(lcInteractor).noquote() << Q_FUNC_INFO;
    emit iceEnbled(service<PhoneConfigurator>().GetIceEnabled() ? 1 : 0);
}

} // namespace Interactor::Action
