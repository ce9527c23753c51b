#include "accountservicesinformer.h"

#include "accountsmodel.h"

namespace Interactor::Action {

IA_AccountServicesInformer::IA_AccountServicesInformer(QObject *context, Callback callback)
    : m_callback(std::move(callback))
{
    setContext(context);
}

void IA_AccountServicesInformer::run(AccountsModel &accounts)
{
    const Model::Accounts::AccountPtr_t account = accounts.currentItem();
    if (!account)
        return;
    connectToContext(account.data(), &Model::Accounts::Base::availableServicesChanged, m_callback);
    // The first delivery is read again where it arrives: a change made while
    // it was on its way must not be overtaken by the older value.
    const QWeakPointer<const Model::Accounts::Base> followed = account;
    const QPointer<const AccountsModel> list(&accounts);
    connectToContext(this, &IA_AccountServicesInformer::currentServices,
                     [followed, list, callback = m_callback](const QJsonObject &sent) {
                         const Model::Accounts::AccountConstPtr_t record = followed.toStrongRef();
                         const Model::Accounts::AccountPtr_t copy =
                             list && record ? list->copyOf(record) : nullptr;
                         callback(copy ? copy->availableServices() : sent);
                     });
    const QJsonObject services = accounts.copyOf(account)->availableServices();
    if (!services.isEmpty())
        emit currentServices(services);
}

} // namespace Interactor::Action
