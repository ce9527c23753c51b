#pragma once

#include "familybases.h"

#include <functional>

namespace Interactor::Action {

// Follows whether the company list is being fetched: calls back, in the
// context's thread, with the Kov-contacts flag and the workplaces flag. The
// present flags are delivered at once only while something is loading;
// every later change follows until the context goes.
//
// The action relays the informer's changes with the flags read where the
// informer lives (the worker thread), so it stays alive, unparented on that
// thread, for as long as the subscription; the end of the context ends it.
class IA_OfficeContactsLoadingProcessConnector : public OfficeContactsLoadingProcessInformerBase
{
    Q_OBJECT

public:
    using Callback = std::function<void(bool kovContactsInLoading, bool workplacesInLoading)>;

    IA_OfficeContactsLoadingProcessConnector(QObject *context, Callback callback);

Q_SIGNALS:
    void currentLoadingStateSend(bool kov, bool workplaces);

protected:
    void run(OfficeContactsLoadingProcessInformer &informer) override;

private:
    const QPointer<QObject> m_context;
    const Callback m_callback;
    bool m_subscribed = false;
};

} // namespace Interactor::Action
