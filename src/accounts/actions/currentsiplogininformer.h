#pragma once

#include "currentaccountfieldinformer.h"

namespace Interactor::Action {

// The current account's SIP login, at once and again on every change of the
// accounts list, in the context's thread, for as long as the context lives.
class IA_CurrentSipLoginInformer : public CurrentAccountFieldInformer
{
    Q_OBJECT

public:
    IA_CurrentSipLoginInformer(QObject *context, Callback callback);

Q_SIGNALS:
    void currentSipLogin(QString sipLogin);

protected:
    void announce(const QString &value) override;
    void followAnnouncements(const std::function<void()> &reread) override;
};

} // namespace Interactor::Action
