/*
 * Sets the caller number with a JSON-RPC call, then waits for the account controller to report
 * fresh account information before it succeeds. execute() sends the request, and its finished
 * handler hands over to awaitAccountInfo(). That method listens for the update, a change of
 * authorization, the controller's destruction and a timeout, and only then asks for the update.
 * Every path ends through succeed() or fail(), and both pass their signal to m_end.report.
 */
#include "setdefinednumber.h"

#include "accountcontroller.h"
#include "accountslog.h"
#include "connectionerrormapping.h"
#include "contacts/requestcontext.h"
#include "customerrequests.h"
#include "send.h"

#include <QTimer>

namespace Interactor::Action {

IA_SetDefinedNumber::IA_SetDefinedNumber(const QString &number)
    : m_number(number)
    // Lives on until the account's information has come. Without a facade
    // nothing was sent: nobody is left to answer.
    , m_end(this, [this] { fail(ConnectionErrors::UnknownError); })
{ }

void IA_SetDefinedNumber::execute()
{
    using JsonRpcApi::v2::ReplyBase;
    using JsonRpcApi::v2::SetDefinedNumberReply;
    m_end.sent();
    if (m_number.isEmpty()) {
        qCWarning(lcAccounts).noquote() << "Refused to set an empty caller number";
        fail(ConnectionErrors::UnknownError);
        return;
    }
    const QPointer<SetDefinedNumberReply> reply = JsonRpcApi::v2::send<JsonRpcApi::v2::SetDefinedNumber>(
        &service<JsonRpcApi::v2::JsonRpcApi>(), m_number);
    auto *context = new RequestContext(this);
    context->watchUnanswered(reply.data(), [this](RequestContext::Unanswered unanswered) {
        fail(unanswered == RequestContext::Unanswered::NoNetwork ? ConnectionErrors::NoNetworkError
                                                                 : ConnectionErrors::UnknownError);
    });
    connect(reply, &ReplyBase::finished, context, [this, context] {
        context->end();
        awaitAccountInfo();
    });
    // The code is mapped by connectionErrorOf, and the message goes only to the debug log.
    connect(reply, &ReplyBase::error, context, [this, context](int code, const QString &message) {
        context->end();
        qCDebug(lcAccounts).noquote() << "The caller number was not set:" << code << message;
        fail(connectionErrorOf(code));
    });
}

void IA_SetDefinedNumber::awaitAccountInfo()
{
    AccountController &controller = service<AccountController>();
    // Checked before connecting, because a sign-out that has already happened would never fire
    // authorizationStateChanged, and the action would otherwise sit until the timeout.
    if (controller.authorizationState() != AccountController::AuthorizedState) {
        qCWarning(lcAccounts).noquote()
            << "The caller number was set, but the account is no longer signed in";
        fail(ConnectionErrors::UnknownError);
        return;
    }
    // Whichever comes first ends the action; all live on the worker thread.
    connect(&controller, &AccountController::accountInfoUpdated, this, &IA_SetDefinedNumber::succeed);
    // Any change of authorization state counts as failure, whatever the new state is.
    connect(&controller, &AccountController::authorizationStateChanged, this,
            [this] { fail(ConnectionErrors::UnknownError); });
    connect(&controller, &QObject::destroyed, this, [this] { fail(ConnectionErrors::UnknownError); });
    // Reading the information has no failure of its own to wait for.
    QTimer::singleShot(m_accountInfoWaitMs, this, [this] {
        qCWarning(lcAccounts).noquote()
            << "The caller number was set, but the account's information did not come";
        fail(ConnectionErrors::UnknownError);
    });
    // Asked only once all the connections exist, so an update that arrives at once is not missed.
    controller.UpdateAccountInfo();
}

void IA_SetDefinedNumber::succeed()
{
    m_end.report([this] { emit success(); });
}

void IA_SetDefinedNumber::fail(ConnectionErrors::Type type)
{
    // Several handlers can reach this for one action, because the timeout, a state change and the
    // update may all fire, so every outcome goes through m_end.report.
    m_end.report([this, type] { emit error(type); });
}

} // namespace Interactor::Action
