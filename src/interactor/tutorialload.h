#pragma once

#include "accessoractionbase.h"

#include <QJsonObject>

class AccountsModel;

namespace Interactor::Action::Tutorial {

// Answers which tutorial hints the current account has seen: one member per
// hint, true once shown. Answers noCurrentAccount() while no account is
// current.
class IA_Load : public MultipleAccessorActionBase<AccountsModel>
{
    Q_OBJECT

public:
    IA_Load() = default;

Q_SIGNALS:
    void tutorialHintsSettings(int accountId, QJsonObject data);
    void noCurrentAccount();

protected:
    void execute() override;
};

} // namespace Interactor::Action::Tutorial
