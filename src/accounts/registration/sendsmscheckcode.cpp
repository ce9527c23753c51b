/*
 * Runs two requests in a row: run() has the server check the phone number, and only when that
 * succeeds does sendCode() ask for the SMS. Both requests report through the shared m_end, so the
 * action ends once, with requested(), validationError() or error().
 */
#include "sendsmscheckcode.h"

#include "registrationrequests.h"
#include "send.h"

namespace Interactor::Action {

IA_SendSMSCheckCode::IA_SendSMSCheckCode(const QString &phoneNumber)
    : m_phoneNumber(phoneNumber)
    , m_end(this, [this](ConnectionErrors::Type failure) { emit error(failure); })
{
    // Not deleted automatically, because the outcome arrives from reply signals after run()
    // returns.
    setAutoDelete(false);
}

void IA_SendSMSCheckCode::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    const QPointer<ValidateRegisterPhoneNumberReply> reply =
        send<ValidateRegisterPhoneNumber>(&api, m_phoneNumber);
    // Watched before the null check, so a send that produced no reply still ends the action.
    RequestContext *context = m_end.watch(reply);
    if (!reply)
        return;
    // The client lives on this thread with the action for as long as the facade does.
    connect(reply, &ValidateRegisterPhoneNumberReply::succeeded, context, [this, context, api = &api] {
        // The first context is ended before the second request, so this reply's going does not end
        // the action (see watch()).
        context->end();
        sendCode(*api);
    });
    connect(reply, &ValidateRegisterPhoneNumberReply::failed, context,
            [this] { m_end.fail(ConnectionErrors::UnknownError); });
    // Refusal reasons come on the typed error signal; only invalid params becomes
    // validationError(), and every other code becomes an unknown error.
    connect(reply,
            QOverload<int, const QString &, const QString &>::of(&ValidateRegisterPhoneNumberReply::error),
            context,
            m_end.onFieldError([this](RegisterValidationErrors::Type type) { emit validationError(type); }));
}

void IA_SendSMSCheckCode::sendCode(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    const QPointer<SendSMSCheckCodeReply> reply = send<SendSMSCheckCode>(&api, m_phoneNumber);
    RequestContext *context =
        m_end.watchResult(reply, &SendSMSCheckCodeReply::succeeded, [this] { emit requested(); });
    if (reply)
        connect(reply, &SendSMSCheckCodeReply::failed, context,
                [this] { m_end.fail(ConnectionErrors::UnknownError); });
}

} // namespace Interactor::Action
