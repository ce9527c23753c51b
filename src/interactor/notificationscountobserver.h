#pragma once

#include "actionbase.h"

#include <QPointer>

#include <functional>

namespace Interactor::Action {

// The number of profile notification cards, for the bell of the profile
// screen: handed to the callback on the context's thread at once, then after
// every change of the list, for as long as the context lives.
class IA_NotificationsCountObserver : public InteractorBase
{
    Q_OBJECT

public:
    using Callback = std::function<void(int)>;

    IA_NotificationsCountObserver(QObject *context, Callback &&callback);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    Callback m_callback;
};

} // namespace Interactor::Action
