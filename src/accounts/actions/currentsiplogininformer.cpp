/*
 * Binds the shared informer to the account's SIP login. The value carried by currentSipLogin is
 * dropped in favour of a fresh read.
 */
#include "currentsiplogininformer.h"

namespace Interactor::Action {

IA_CurrentSipLoginInformer::IA_CurrentSipLoginInformer(QObject *context, Callback callback)
    : CurrentAccountFieldInformer(context, std::move(callback), &Model::Accounts::Base::sipLogin)
{ }

void IA_CurrentSipLoginInformer::announce(const QString &value)
{
    emit currentSipLogin(value);
}

void IA_CurrentSipLoginInformer::followAnnouncements(const std::function<void()> &reread)
{
    connectToContext(this, &IA_CurrentSipLoginInformer::currentSipLogin,
                     [reread](const QString &) { reread(); });
}

} // namespace Interactor::Action
