/*
 * Binds the shared informer to the account's extension number. The first reading goes out through
 * currentExtensionNumber, whose arrival in the context's thread triggers a fresh read.
 */
#include "currentextensionnumberinformer.h"

namespace Interactor::Action {

IA_CurrentExtensionNumberInformer::IA_CurrentExtensionNumberInformer(QObject *context, Callback callback)
    : CurrentAccountFieldInformer(context, std::move(callback), &Model::Accounts::Base::extensionNumber)
{ }

void IA_CurrentExtensionNumberInformer::announce(const QString &value)
{
    emit currentExtensionNumber(value);
}

void IA_CurrentExtensionNumberInformer::followAnnouncements(const std::function<void()> &reread)
{
    connectToContext(this, &IA_CurrentExtensionNumberInformer::currentExtensionNumber,
                     [reread](const QString &) { reread(); });
}

} // namespace Interactor::Action
