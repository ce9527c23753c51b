/*
 * Writes the main tab index to the settings service as given; no range check happens here.
 */
#include "setmaintabidx.h"

#include "settings.h"

namespace Interactor::Action {

IA_SetMainTabIdx::IA_SetMainTabIdx(int index)
    : m_index(index)
{ }

void IA_SetMainTabIdx::execute()
{
    service<Settings>().setMainTabIndex(m_index);
}

} // namespace Interactor::Action
