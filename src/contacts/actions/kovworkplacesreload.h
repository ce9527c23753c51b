#pragma once

#include "accessoractionbase.h"

class KovWorkplacesLoader;

namespace Interactor::Action {

// Asks for the workplace list again, but only once the last network reload
// has ended (the loader's state is LoadedFromNetwork or
// ReloadFromNetworkFailed); while a load runs it does nothing.
class IA_KovWorkplacesReload : public SingleAccessorActionBase<KovWorkplacesLoader>
{
    Q_OBJECT

public:
    IA_KovWorkplacesReload() = default;

protected:
    void run(KovWorkplacesLoader &loader) override;
};

} // namespace Interactor::Action
