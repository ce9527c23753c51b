#pragma once

#include "currentaccountfieldinformer.h"

namespace Interactor::Action {

// The current account's extension number, at once and again on every change of the
// accounts list, in the context's thread, for as long as the context lives.
class IA_CurrentExtensionNumberInformer : public CurrentAccountFieldInformer
{
    Q_OBJECT

public:
    IA_CurrentExtensionNumberInformer(QObject *context, Callback callback);

Q_SIGNALS:
    void currentExtensionNumber(QString extensionNumber);

protected:
    void announce(const QString &value) override;
    void followAnnouncements(const std::function<void()> &reread) override;
};

} // namespace Interactor::Action
