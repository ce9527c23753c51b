/*
 * Ties a registration action's replies to its single outcome. Every reported result, failure or
 * quiet end goes through the OneOutcome member, which emits only one of them for the action's
 * whole life. watch() marks a request as sent and turns a reply's untyped failures into fail().
 * onFieldErrors() and onFieldError() build handlers that split a reply's error signal into form
 * refusals and unknown errors. Actions call watch() or watchResult() for each request and end()
 * the returned context before sending the next.
 */
#include "registrationactionend.h"

#include "actionbase.h"
#include "connectionerrormapping.h"
#include "errorcodes.h"

namespace Interactor::Action {

RegistrationActionEnd::RegistrationActionEnd(InteractorBase *action, Fail fail)
    : m_action(action)
    , m_fail(std::move(fail))
    , m_outcome(action, [this] { this->fail(ConnectionErrors::UnknownError); })
{ }

void RegistrationActionEnd::report(const std::function<void()> &emitOutcome)
{
    m_outcome.report(emitOutcome);
}

void RegistrationActionEnd::fail(ConnectionErrors::Type type)
{
    report([this, type] { m_fail(type); });
}

void RegistrationActionEnd::endQuietly()
{
    report([] {});
}

RequestContext *RegistrationActionEnd::watch(JsonRpcApi::v2::ReplyBase *reply, ErrorHandler onError)
{
    // Marks that a request went out, so OneOutcome does not end the run with its own unknown
    // error.
    m_outcome.sent();
    auto *context = new RequestContext(m_action);
    // Set up before the null check, so a send that returned no reply is still handed to the
    // context's unanswered watch.
    context->watchUnanswered(reply, [this](RequestContext::Unanswered unanswered) {
        fail(unanswered == RequestContext::Unanswered::NoNetwork ? ConnectionErrors::NoNetworkError
                                                                 : ConnectionErrors::UnknownError);
    });
    if (!reply)
        return context;
    // Default handler: the base error's code, mapped to a connection error.
    if (!onError)
        onError = [this](int code, const QString &) {
            fail(connectionErrorOf(code));
        };
    QObject::connect(reply, &JsonRpcApi::v2::ReplyBase::error, context,
                     [context, onError](int code, const QString &message) {
                         if (context->end())
                             onError(code, message);
                     });
    return context;
}

std::function<void(int, const QMap<QString, QString> &)>
RegistrationActionEnd::onFieldErrors(std::function<void(const RegisterValidationFieldsErrors &)> emitErrors)
{
    return [this, emitErrors](int code, const QMap<QString, QString> &fields) {
        // Any code but invalid params is not about the form, so it ends the action with an unknown
        // error instead of an empty list of fields.
        if (code != ::JsonRpcApi::ErrorCode::InvalidParams) {
            fail(ConnectionErrors::UnknownError);
            return;
        }
        // The result may hold no field the form knows; it is reported all the same.
        const RegisterValidationFieldsErrors errors = registerValidationFieldsErrors(fields);
        report([emitErrors, errors] { emitErrors(errors); });
    };
}

std::function<void(int, const QString &, const QString &)>
RegistrationActionEnd::onFieldError(std::function<void(RegisterValidationErrors::Type)> emitError)
{
    // The third value, the detail text, is not used.
    return [this, emitError](int code, const QString &reason, const QString &) {
        if (code != ::JsonRpcApi::ErrorCode::InvalidParams) {
            fail(ConnectionErrors::UnknownError);
            return;
        }
        // A refusal without a reason reads as an empty code: an unknown reason.
        const RegisterValidationErrors::Type error = RegisterValidationErrors::fromString(reason);
        report([emitError, error] { emitError(error); });
    };
}

} // namespace Interactor::Action
