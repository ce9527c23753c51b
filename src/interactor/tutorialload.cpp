#include "tutorialload.h"

#include "accountsmodel.h"

namespace Interactor::Action::Tutorial {

void IA_Load::execute()
{
    // Read from a copy: the listed record belongs to the list's thread.
    const Model::Accounts::AccountPtr_t current = service<AccountsModel>().currentItemCopy();
    if (!current) {
        emit noCurrentAccount();
        return;
    }
    emit tutorialHintsSettings(current->id(), current->hintsShown());
}

} // namespace Interactor::Action::Tutorial
