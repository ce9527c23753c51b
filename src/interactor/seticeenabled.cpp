/*
 * Reads the product's STUN server, then writes the ICE switch, the STUN switch and that server
 * first to the stored settings and then to the phone configurator, and signals done().
 */
#include "seticeenabled.h"

#include "interactorlog.h"
#include "phoneconfigurator.h"
#include "productapplicationsettings.h"
#include "settings.h"

namespace Interactor::Action {

IA_SetIceEnabled::IA_SetIceEnabled(bool enabled)
    : m_enabled(enabled)
{ }

void IA_SetIceEnabled::execute()
{
    qCDebug(lcInteractor).noquote() << Q_FUNC_INFO;
    const QString server = ProductApplicationSettings::instance()
                               ->pValueP(ProductApplicationSettings::IceStunServer, QVariant())
                               .toString();
    Settings &settings = service<Settings>();
    // Stored and applied values come from the same members, so both sides agree after the run.
    settings.setVoipIceEnabled(m_enabled);
    settings.setVoipStunEnabled(m_enabled);
    settings.setVoipStunServer(server);
    PhoneConfigurator &configurator = service<PhoneConfigurator>();
    configurator.SetIceEnabled(m_enabled);
    configurator.SetStunEnabled(m_enabled);
    configurator.SetStunServer(server);
    emit done();
}

} // namespace Interactor::Action
