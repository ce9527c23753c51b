#pragma once

#include "accessoractionbase.h"

#include <QJsonObject>

#include <functional>

class AccountsModel;

namespace Interactor::Action {

// The services available to the account that is current when the action
// runs: at once when it has any, then every change of that account's
// services, in the context's thread, for as long as the context lives. It
// follows that one account, not whichever becomes current later.
class IA_AccountServicesInformer : public SingleAccessorActionBase<AccountsModel>
{
    Q_OBJECT

public:
    using Callback = std::function<void(QJsonObject)>;

    IA_AccountServicesInformer(QObject *context, Callback callback);

Q_SIGNALS:
    void currentServices(QJsonObject services);

protected:
    void run(AccountsModel &accounts) override;

private:
    Callback m_callback;
};

} // namespace Interactor::Action
