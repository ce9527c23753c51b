#pragma once

#include "currentaccountvalueobserver.h"

#include <QString>

namespace Interactor::Action {

using AccountBillingChangeInformer_t = std::function<void(QString)>;

// Follows the billing ("zel" or "itl") of the current account.
class IA_Rs_CreateCurrentAccountBillingObserver : public CurrentAccountValueObserver<QString>
{
    Q_OBJECT

public:
    IA_Rs_CreateCurrentAccountBillingObserver(QObject *context, AccountBillingChangeInformer_t callback);

protected:
    void execute() override;
};

} // namespace Interactor::Action
