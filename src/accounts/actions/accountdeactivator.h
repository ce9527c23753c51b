#pragma once

#include "actionbase.h"

namespace Interactor::Action {

// Signs the current account out while it is signed in: the line leaves the
// registrar first, then the controller drops the token and the account
// stops being current. Nothing while signed out or still signing in.
class IA_AccountDeactivator : public InteractorBase
{
    Q_OBJECT

public:
    IA_AccountDeactivator() = default;

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;
};

} // namespace Interactor::Action
