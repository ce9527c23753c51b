#pragma once

#include "actionbase.h"
#include "connectionerrormapping.h"
#include "connectionerrors.h"
#include "replybase.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace Interactor::Action {

// The rule every web action keeps: it ends with exactly one outcome. The first
// report goes out and deletes the action later, on its thread; whatever the
// replies say after it is dropped. A run that never reached the facade is
// ended by the action's base; an action whose run may end without sending
// anything, or that has an outcome of its own for a gone facade, gives that
// outcome as `unsent`, so that no screen is left waiting.
class OneOutcome
{
public:
    // Switches the action's auto-deletion off: it lives on until its answer.
    // An action that gives `unsent` builds this in its constructor, before
    // its run can finish.
    explicit OneOutcome(InteractorBase *action, std::function<void()> unsent = {});
    Q_DISABLE_COPY_MOVE(OneOutcome)

    // The run reached the facade: from now on its replies end the action.
    void sent() { m_sent = true; }
    bool ended() const { return m_ended; }
    // Emits through emitOutcome and ends the action, unless it has ended
    // already; true when this call ended it.
    bool report(const std::function<void()> &emitOutcome);
    bool end() { return report({}); }

private:
    InteractorBase *m_action;
    bool m_sent = false;
    bool m_ended = false;
};

namespace Detail {

// The ends of a call that bring no answer at all: no network, or the reply
// gone without a word.
template<typename Reply, typename Fail>
void failWithoutAnswer(QObject *action, const QPointer<Reply> &reply,
                       const std::shared_ptr<OneOutcome> &outcome, const Fail &fail)
{
    QObject::connect(reply, &JsonRpcApi::v2::ReplyBase::networkNotAccessible, action,
                     [outcome, fail] { outcome->report([&] { fail(ConnectionErrors::NoNetworkError); }); });
    QObject::connect(reply, &QObject::destroyed, action,
                     [outcome, fail] { outcome->report([&] { fail(ConnectionErrors::UnknownError); }); });
}

// The reply's result, reported through deliver with the signal's values.
template<typename Reply, typename ResultSignal, typename Deliver>
void deliverResult(QObject *action, const QPointer<Reply> &reply, ResultSignal resultSignal,
                   const std::shared_ptr<OneOutcome> &outcome, const Deliver &deliver)
{
    QObject::connect(reply, resultSignal, action,
                     [outcome, deliver](auto &&...values) { outcome->report([&] { deliver(values...); }); });
}

} // namespace Detail

// Ties a web action to its reply so that the action reports exactly one
// outcome: the reply's result (through deliver), or an error (through fail)
// when the reply fails, finds no network or goes without either. The action
// is deleted once it has reported. An action that must also end when its run
// never sends (the facade gone) makes its outcome in its constructor, with
// the outcome for that case, and passes it here.
template<typename Reply, typename ResultSignal, typename Deliver, typename Fail>
void reportOneOutcome(InteractorBase *action, const std::shared_ptr<OneOutcome> &outcome,
                      const QPointer<Reply> &reply, ResultSignal resultSignal, Deliver deliver, Fail fail)
{
    outcome->sent();
    if (!reply) {
        outcome->report([&] { fail(ConnectionErrors::UnknownError); });
        return;
    }
    Detail::deliverResult(action, reply, resultSignal, outcome, deliver);
    QObject::connect(reply, &JsonRpcApi::v2::ReplyBase::error, action,
                     [outcome, fail](int code, const QString &) {
                         outcome->report([&] { fail(connectionErrorOf(code)); });
                     });
    Detail::failWithoutAnswer(action, reply, outcome, fail);
}

template<typename Reply, typename ResultSignal, typename Deliver, typename Fail>
void reportOneOutcome(InteractorBase *action, const QPointer<Reply> &reply, ResultSignal resultSignal,
                      Deliver deliver, Fail fail)
{
    reportOneOutcome(action, std::make_shared<OneOutcome>(action), reply, resultSignal, std::move(deliver),
                     std::move(fail));
}

// The same for a reply with an error signal of its own, whose first argument
// is the error code: a server's refusal reaches that signal alone, so it is
// the one heard for every failure.
template<typename Reply, typename ResultSignal, typename ErrorSignal, typename Deliver, typename Fail>
void reportOneOutcome(InteractorBase *action, const QPointer<Reply> &reply, ResultSignal resultSignal,
                      ErrorSignal errorSignal, Deliver deliver, Fail fail)
{
    const auto outcome = std::make_shared<OneOutcome>(action);
    if (!reply) {
        outcome->report([&] { fail(ConnectionErrors::UnknownError); });
        return;
    }
    Detail::deliverResult(action, reply, resultSignal, outcome, deliver);
    QObject::connect(reply, errorSignal, action, [outcome, fail](int code, auto &&...) {
        outcome->report([&] { fail(connectionErrorOf(code)); });
    });
    Detail::failWithoutAnswer(action, reply, outcome, fail);
}

} // namespace Interactor::Action
