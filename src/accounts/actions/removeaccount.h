#pragma once

#include "actionbase.h"

namespace Interactor::Action {

// Removes the stored account at a row of the accounts list, from the
// database and the list; the current account is signed out first. A row
// outside the list, or one holding an account never stored, changes nothing.
class IA_RemoveAccount : public InteractorBase
{
    Q_OBJECT

public:
    explicit IA_RemoveAccount(int index);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    int m_index;
};

} // namespace Interactor::Action
