/*
 * Asks the server about one e-mail address and maps its answer to verified(), validationError() or
 * error(), logging each step. The reply's validated, typed error and finished signals all report
 * through m_end, which keeps only the first.
 */
#include "verifyemailaddress.h"

#include "accountslog.h"
#include "emailverification.h"
#include "send.h"

namespace Interactor::Action {

IA_VerifyEmailAddress::IA_VerifyEmailAddress(const QString &email)
    : m_email(email)
    , m_end(this, [this](ConnectionErrors::Type type) {
        // Only a lost network gets its own log line; every failure type is still emitted.
        if (type == ConnectionErrors::NoNetworkError)
            qCDebug(lcAccounts).noquote() << "IA_VerifyEmailAddress: connection error";
        emit error(type);
    })
{
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO;
    // Not deleted automatically, because the outcome arrives from reply signals after run()
    // returns.
    setAutoDelete(false);
}

void IA_VerifyEmailAddress::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO;
    const QPointer<VerifyEmailAddressReply> reply = send<VerifyEmailAddress>(&api, m_email);
    // Logged ahead of the outcome, which the watch reports.
    if (reply)
        connect(reply, &ReplyBase::error, this,
                [] { qCDebug(lcAccounts).noquote() << "IA_VerifyEmailAddress: error"; });
    // Even a null reply goes to the watch, which then ends the action.
    RequestContext *context = m_end.watch(reply);
    if (!reply)
        return;
    connect(reply, &VerifyEmailAddressReply::validated, context, [this] {
        qCDebug(lcAccounts).noquote() << "IA_VerifyEmailAddress: email verified";
        // Reported now, so the finished signal that comes after it finds the outcome already
        // taken.
        m_end.report([this] { emit verified(); });
    });
    const auto onFieldError =
        m_end.onFieldError([this](RegisterValidationErrors::Type type) { emit validationError(type); });
    connect(reply, QOverload<int, const QString &, const QString &>::of(&VerifyEmailAddressReply::error),
            context, [onFieldError](int code, const QString &reason, const QString &detail) {
                // Logs the reason's enum value, decoded the same way the handler decodes it.
                qCDebug(lcAccounts).noquote() << "IA_VerifyEmailAddress: validation error"
                                              << int(RegisterValidationErrors::fromString(reason));
                onFieldError(code, reason, detail);
            });
    // Follows validated() when the address was accepted; alone, the answer
    // said neither yes nor no, and the screen must not wait for ever.
    connect(reply, &ReplyBase::finished, context, [this] {
        qCDebug(lcAccounts).noquote() << "IA_VerifyEmailAddress: request finished";
        // Does nothing when validated() or an error has already ended the action.
        m_end.fail(ConnectionErrors::UnknownError);
    });
}

} // namespace Interactor::Action
