#pragma once

#include "connectionerrormapping.h"
#include "connectionerrors.h"
#include "replybase.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace Interactor::Action {

namespace Detail {

// Wraps reports so that only the first one of an action runs, and the action
// is deleted once it has reported.
inline auto firstReportOnly(QObject *action)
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

// The ends of a call that bring no answer at all: no network, or the reply
// gone without a word.
template<typename Reply, typename Once, typename Fail>
void failWithoutAnswer(QObject *action, const QPointer<Reply> &reply, const Once &once, const Fail &fail)
{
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
    const auto once = Detail::firstReportOnly(action);
    if (!reply) {
        once([fail](auto &&...) { fail(ConnectionErrors::UnknownError); })();
        return;
    }
    QObject::connect(reply, resultSignal, action, once(deliver));
    QObject::connect(reply, &JsonRpcApi::v2::ReplyBase::error, action,
                     once([fail](int code, const QString &) { fail(connectionErrorOf(code)); }));
    Detail::failWithoutAnswer(action, reply, once, fail);
}

// The same for a reply with an error signal of its own, whose first argument
// is the error code: a server's refusal reaches that signal alone, so it is
// the one heard for every failure.
template<typename Reply, typename ResultSignal, typename ErrorSignal, typename Deliver, typename Fail>
void reportOneOutcome(QObject *action, const QPointer<Reply> &reply, ResultSignal resultSignal,
                      ErrorSignal errorSignal, Deliver deliver, Fail fail)
{
    const auto once = Detail::firstReportOnly(action);
    if (!reply) {
        once([fail](auto &&...) { fail(ConnectionErrors::UnknownError); })();
        return;
    }
    QObject::connect(reply, resultSignal, action, once(deliver));
    QObject::connect(reply, errorSignal, action,
                     once([fail](int code, auto &&...) { fail(connectionErrorOf(code)); }));
    Detail::failWithoutAnswer(action, reply, once, fail);
}

} // namespace Interactor::Action
