#include "issettingsloaded.h"

#include "settings.h"

namespace Interactor::Action {

IA_IsSettingsLoaded::IA_IsSettingsLoaded()
{
    setAutoDelete(false);
    // Without the facade the store is never reached: nothing else would ever
    // delete the action.
    connect(
        this, &InteractorBase::actionFinished, this,
        [this] {
            if (!m_reachedSettings)
                deleteLater();
        },
        Qt::DirectConnection);
}

void IA_IsSettingsLoaded::run(Settings &settings)
{
    m_reachedSettings = true;
    if (settings.loadState() == Settings::Loaded) {
        deliver();
        return;
    }
    // The store signals its first load on its own thread, which is this one:
    // the action reports inside that emission.
    connect(&settings, &Settings::settingsLoaded, this, &IA_IsSettingsLoaded::deliver, Qt::DirectConnection);
}

void IA_IsSettingsLoaded::deliver()
{
    if (m_delivered)
        return;
    m_delivered = true;
    emit loaded();
    deleteLater();
}

} // namespace Interactor::Action
