#pragma once

#include "currentaccountvalueobserver.h"

namespace Interactor::Action {

using AccountUserTypeChangeInformer_t = std::function<void(Model::Accounts::Base::Type)>;

// Follows the user type (administrator or employee) of the current account.
class IA_Rs_CreateCurrentAccountUserTypeObserver
    : public CurrentAccountValueObserver<Model::Accounts::Base::Type>
{
    Q_OBJECT

public:
    IA_Rs_CreateCurrentAccountUserTypeObserver(QObject *context, AccountUserTypeChangeInformer_t callback);
};

} // namespace Interactor::Action
