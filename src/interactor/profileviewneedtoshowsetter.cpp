/*
 * Writes the flag into the settings store, then emits done() in the same run, after the write call
 * returns.
 */
#include "profileviewneedtoshowsetter.h"

#include "settings.h"

namespace Interactor::Action {

IA_ProfileViewNeedToShowSetter::IA_ProfileViewNeedToShowSetter(bool needToShow)
    : m_needToShow(needToShow)
{ }

void IA_ProfileViewNeedToShowSetter::run(Settings &settings)
{
    settings.setProfileHelpViewNeedToShow(m_needToShow);
    emit done();
}

} // namespace Interactor::Action
