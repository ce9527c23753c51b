/*
 * Converts the configurator's transport setting to TransportFlags bits and emits them through
 * transport().
 */
#include "getzadedodevtransport.h"

#include "phoneconfigurator.h"
#include "transportflags.h"

namespace Interactor::Action {

void IA_GetZadedodevTransport::execute()
{
    emit transport(TransportFlags::fromTransport(service<PhoneConfigurator>().GetTransport()));
}

} // namespace Interactor::Action
