#pragma once

// What the tests of the web actions share: running an action on a facade
// here, as the worker thread would, and the signals it gave in order.

#include "accessor.h"
#include "actionbase.h"
#include "connectionerrors.h"

#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

namespace WebActionTesting {

// A null facade is a back end that is gone.
inline void runOn(Interactor::Interactor *facade, Interactor::Action::InteractorBase *action)
{
    action->setAccessor(QSharedPointer<Interactor::Accessor>::create(
        [facade] { return QPointer<Interactor::Interactor>(facade); }));
    action->run();
    if (action->autoDelete())
        delete action;
}

// Every signal an action gave, in order, until it was gone.
struct Reports
{
    QStringList seen;
    bool ended = false;
};

inline QString errorText(ConnectionErrors::Type type)
{
    return type == ConnectionErrors::NoNetworkError ? QStringLiteral("error(no network)")
                                                    : QStringLiteral("error(unknown)");
}

} // namespace WebActionTesting
