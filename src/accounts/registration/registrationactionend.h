#pragma once

#include "connectionerrors.h"
#include "contacts/requestcontext.h"
#include "oneoutcome.h"
#include "registervalidationerrors.h"
#include "replybase.h"

#include <QMap>
#include <QPointer>

#include <functional>

namespace Interactor::Action {

// A registration web action's one outcome (see OneOutcome), with the
// registration replies' failures read into it: a run that never sent
// anything ends with an unknown error, and the server's refusals of the form
// become its field errors.
class RegistrationActionEnd
{
public:
    using Fail = std::function<void(ConnectionErrors::Type)>;
    using ErrorHandler = std::function<void(int code, const QString &message)>;

    // fail emits the action's error signal.
    RegistrationActionEnd(InteractorBase *action, Fail fail);

    bool ended() const { return m_outcome.ended(); }

    // Emits through emitOutcome, once for the action's whole life.
    void report(const std::function<void()> &emitOutcome);
    void fail(ConnectionErrors::Type type);
    // Ends without an outcome.
    void endQuietly();

    // Ends the action on the reply's failures that have no typed signal: the
    // base's error() (by default as a connection error of its code), no
    // network, or a reply gone without an answer. Returns the receiver for
    // the reply's typed signals; end() it before a further request, so that
    // the first reply's going does not end the action.
    RequestContext *watch(JsonRpcApi::v2::ReplyBase *reply, ErrorHandler onError = {});

    // watch(), and the first of the reply's result signal reported through
    // deliver, which gets the signal's values.
    template<typename Reply, typename Signal, typename Deliver>
    RequestContext *watchResult(const QPointer<Reply> &reply, Signal resultSignal, Deliver deliver,
                                ErrorHandler onError = {})
    {
        RequestContext *context = watch(reply.data(), std::move(onError));
        if (reply)
            QObject::connect(reply.data(), resultSignal, context,
                             [this, deliver](const auto &...values) { report([&] { deliver(values...); }); });
        return context;
    }

    // Handlers of a reply's own error signal. Only "invalid params" is about
    // the form: its refused fields, or its one reason, go to emitErrors;
    // every other code ends the action with an unknown error.
    std::function<void(int code, const QMap<QString, QString> &fields)>
    onFieldErrors(std::function<void(const RegisterValidationFieldsErrors &)> emitErrors);
    std::function<void(int code, const QString &reason, const QString &detail)>
    onFieldError(std::function<void(RegisterValidationErrors::Type)> emitError);

private:
    InteractorBase *m_action;
    Fail m_fail;
    OneOutcome m_outcome;
};

} // namespace Interactor::Action
