#pragma once

#include "accessoractionbase.h"
#include "interactormethods.h"

#include <QJsonObject>

class AccountsModel;

namespace Interactor::Action::Tutorial {

// Stores the tutorial hints the current account has seen, replacing the whole
// object. Without a current account nothing is stored.
class IA_Save : public MultipleAccessorActionBase<AccountsModel, EditAccount::Method>
{
    Q_OBJECT

public:
    explicit IA_Save(const QJsonObject &hintsShown);

protected:
    void execute() override;

private:
    QJsonObject m_hintsShown;
};

} // namespace Interactor::Action::Tutorial
