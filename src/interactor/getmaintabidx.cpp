#include "getmaintabidx.h"

#include "productapplicationsettings.h"
#include "settings.h"

namespace Interactor::Action {

void IA_GetMainTabIdx::run(Settings &settings)
{
    // A stored 0 is a choice too: only a missing row falls back.
    if (const std::optional<int> stored = settings.mainTabIndex()) {
        emit tabIdx(*stored);
        return;
    }
    emit tabIdx(ProductApplicationSettings::instance()
                    ->pValueP(ProductApplicationSettings::MainTabIdx, QVariant())
                    .toInt());
}

} // namespace Interactor::Action
