/*
 * Converts the flags to a transport, applies it while registration is switched off, switches
 * registration on again and only then stores the transport's string form.
 */
#include "setzadedodevtransport.h"

#include "interactorlog.h"
#include "phoneconfigurator.h"
#include "phonethread.h"
#include "settings.h"
#include "transportflags.h"

namespace Interactor::Action {

IA_SetZadedodevTransport::IA_SetZadedodevTransport(int flags)
    : m_flags(flags)
{ }

void IA_SetZadedodevTransport::execute()
{
    // Refused flags return before registration is touched, so the line stays as it was.
    const std::optional<Transport> transport = TransportFlags::toTransport(m_flags);
    if (!transport) {
        qCWarning(lcInteractor).noquote() << Q_FUNC_INFO << "refused: no SIP transport in flags" << m_flags;
        return;
    }
    PhoneThread &phone = service<PhoneThread>();
    phone.EnableRegister(false, true);
    service<PhoneConfigurator>().SetTransport(*transport);
    phone.EnableRegister(true, false);
    service<Settings>().setVoipTransport(transport->toString());
}

} // namespace Interactor::Action
