/*
 * Fetches the workplace's defined numbers over the JSON-RPC API and turns the reply's signals into
 * one of the class's three outcomes. The constructor sets the outcome for a run that never reached
 * the facade, and run() sends the request. A RequestContext owned by the action is the receiver of
 * every reply connection, so those connections go away with it, and it also watches for an answer
 * that never comes. Each handler emits its signal and then calls m_end.end().
 */
#include "getworkplacedefinednumbers.h"

#include "accountslog.h"
#include "connectionerrormapping.h"
#include "contacts/requestcontext.h"
#include "customerrequests.h"
#include "errorcodes.h"
#include "send.h"

namespace Interactor::Action {

IA_GetWorkplaceDefinedNumbers::IA_GetWorkplaceDefinedNumbers()
    // Without a facade nothing was sent: nobody is left to answer.
    : m_end(this, [this] {
        emit error(ConnectionErrors::UnknownError);
        m_end.end();
    })
{ }

void IA_GetWorkplaceDefinedNumbers::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    m_end.sent();
    const QPointer<GetDefinedNumbersReply> reply = send<GetDefinedNumbers>(&api);
    auto *context = new RequestContext(this);
    // A missing answer becomes NoNetworkError or UnknownError, depending on why it is missing.
    context->watchUnanswered(reply.data(), [this](RequestContext::Unanswered unanswered) {
        emit error(unanswered == RequestContext::Unanswered::NoNetwork ? ConnectionErrors::NoNetworkError
                                                                       : ConnectionErrors::UnknownError);
        m_end.end();
    });
    connect(reply, &GetDefinedNumbersReply::finished, context,
            [this, context](const QList<QString> &numbers) {
                context->end();
                emit success(numbers);
                m_end.end();
            });
    connect(reply, &ReplyBase::error, context, [this, context](int code, const QString &message) {
        // Every error is logged, even RequestNotImplemented, which emits and ends nothing here.
        qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "error" << code << message;
        // requestNotAvailable() follows on its own and is the one outcome.
        if (code == ::JsonRpcApi::ErrorCode::RequestNotImplemented)
            return;
        context->end();
        emit error(connectionErrorOf(code));
        m_end.end();
    });
    connect(reply, &ReplyBase::requestNotAvailable, context, [this, context] {
        context->end();
        emit requestNotAvailable();
        m_end.end();
    });
}

} // namespace Interactor::Action
