/*
 * Base for informers of one text field of the current account. It reads the field through a
 * member-function pointer and reads it again on every change of the current index or of row data,
 * and on each of the subclass's own announcements.
 */
#include "currentaccountfieldinformer.h"

namespace Interactor::Action {

CurrentAccountFieldInformer::CurrentAccountFieldInformer(QObject *context, Callback callback, Field field)
    : m_callback(std::move(callback))
    , m_field(field)
{
    setContext(context);
}

QString CurrentAccountFieldInformer::read(const AccountsModel &accounts, Field field)
{
    const Model::Accounts::AccountPtr_t account = accounts.currentItemCopy();
    return account ? (account.data()->*field)() : QString();
}

void CurrentAccountFieldInformer::run(AccountsModel &accounts)
{
    // Read in the context's thread, normally the list's own.
    const QPointer<const AccountsModel> list(&accounts);
    // Captures copies and a guarded list pointer, not this, so a delivery after the list is gone
    // yields an empty text.
    const std::function<void()> reread = [list, field = m_field, callback = m_callback] {
        callback(list ? read(*list, field) : QString());
    };
    connectToContext(&accounts, &AccountsModel::currentIndexChanged, [reread](int) { reread(); });
    connectToContext(&accounts, &QAbstractItemModel::dataChanged,
                     [reread](const QModelIndex &, const QModelIndex &, const QList<int> &) { reread(); });
    followAnnouncements(reread);
    announce(read(accounts, m_field));
}

} // namespace Interactor::Action
