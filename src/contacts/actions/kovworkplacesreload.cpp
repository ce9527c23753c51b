#include "kovworkplacesreload.h"

#include "kovworkplacesloader.h"

namespace Interactor::Action {

void IA_KovWorkplacesReload::run(KovWorkplacesLoader &loader)
{
    // The loader lives with the contact list in the GUI thread: its state is
    // read and changed there, in one step.
    QMetaObject::invokeMethod(&loader, [loader = &loader] {
        const LoaderState state = loader->state();
        if (state == LoadedFromNetwork || state == ReloadFromNetworkFailed)
            loader->requestReloadFromNetwork();
    });
}

} // namespace Interactor::Action
