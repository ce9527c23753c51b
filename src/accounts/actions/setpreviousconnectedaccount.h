#pragma once

#include "actionbase.h"

namespace Interactor::Action {

// Stores accountId as the stored "previousConnectedAccountId", unchecked:
// the sign-in screen names the account it has just chosen to show.
class IA_SetPreviousConnectedAccount : public InteractorBase
{
    Q_OBJECT

public:
    explicit IA_SetPreviousConnectedAccount(int accountId);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    int m_accountId;
};

} // namespace Interactor::Action
