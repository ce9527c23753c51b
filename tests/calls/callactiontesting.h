#pragma once

// Handing call actions to the real queue from a test's GUI thread and
// reading their single result.

#include "actionqueuetesting.h"

#include <QObject>
#include <QTest>

#include <optional>

namespace CallActionTesting {

using ActionQueueTesting::drainQueue;
using ActionQueueTesting::owner;

// Queues the action; true once it has run and its reports have arrived.
template<typename Action> bool deliver(Action *action)
{
    owner()->inqueueAction(static_cast<Interactor::Action::InteractorBase *>(action));
    return drainQueue();
}

// The value the action reported through `signal`, if it reported one.
template<typename T, typename Action, typename Signal>
std::optional<T> resultOf(Action *action, Signal signal)
{
    QObject receiver;
    std::optional<T> result;
    QObject::connect(action, signal, &receiver, [&result](T value) { result = value; });
    if (!deliver(action))
        return std::nullopt;
    return result;
}

} // namespace CallActionTesting
