#pragma once

#include "actionbase.h"

namespace Interactor::Action {

// Starts the facade's services in stages. Queued right after the database
// check, at the same priority, so the check has ended before the start first
// opens the settings store and the database.
class IA_InteractorInitializer : public InteractorBase
{
    Q_OBJECT

public:
    IA_InteractorInitializer();

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;
};

} // namespace Interactor::Action
