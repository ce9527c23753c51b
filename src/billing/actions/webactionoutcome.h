#pragma once

#include "connectionerrormapping.h"
#include "connectionerrors.h"
#include "replybase.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace Interactor::Action {

namespace Detail {

// Wraps a report so that, of all the reports made with the same flag, only
// the first one runs; the action is deleted after it.
inline auto reportOnce(QObject *action)
{
    const auto ended = std::make_shared<bool>(false);
    return [action, ended](auto report) {
        return [action, ended, report](auto &&...values) {
            if (*ended)
                return;
            *ended = true;
            report(values...);
            action->deleteLater();
        };
    };
}

template<typename Reply, typename ResultSignal, typename Deliver, typename Fail, typename Once>
void connectOutcome(QObject *action, const QPointer<Reply> &reply, ResultSignal resultSignal, Deliver deliver,
                    Fail fail, Once once)
{
    if (!reply) {
        once([fail](auto &&...) { fail(ConnectionErrors::UnknownError); })();
        return;
    }
    QObject::connect(reply, resultSignal, action, once(deliver));
    QObject::connect(reply, &JsonRpcApi::v2::ReplyBase::error, action,
                     once([fail](int code, const QString &) { fail(connectionErrorOf(code)); }));
    QObject::connect(reply, &JsonRpcApi::v2::ReplyBase::networkNotAccessible, action,
                     once([fail](auto &&...) { fail(ConnectionErrors::NoNetworkError); }));
    QObject::connect(reply, &QObject::destroyed, action,
                     once([fail](auto &&...) { fail(ConnectionErrors::UnknownError); }));
}

} // namespace Detail

// Ties a web action to its reply so that the action reports exactly one
// outcome: the reply's result (through deliver), or an error (through fail)
// when the reply fails, finds no network or goes without either. The action
// is deleted once it has reported.
template<typename Reply, typename ResultSignal, typename Deliver, typename Fail>
void reportOneOutcome(QObject *action, const QPointer<Reply> &reply, ResultSignal resultSignal,
                      Deliver deliver, Fail fail)
{
    Detail::connectOutcome(action, reply, resultSignal, deliver, fail, Detail::reportOnce(action));
}

// The same for a reply that announces some failures only through an error
// signal of its own, carrying the code: errorSignal.
template<typename Reply, typename ResultSignal, typename Deliver, typename Fail>
void reportOneOutcome(QObject *action, const QPointer<Reply> &reply, ResultSignal resultSignal,
                      void (Reply::*errorSignal)(int), Deliver deliver, Fail fail)
{
    const auto once = Detail::reportOnce(action);
    if (reply)
        QObject::connect(reply, errorSignal, action,
                         once([fail](int code) { fail(connectionErrorOf(code)); }));
    Detail::connectOutcome(action, reply, resultSignal, deliver, fail, once);
}

} // namespace Interactor::Action
