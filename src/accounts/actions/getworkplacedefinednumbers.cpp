#include "getworkplacedefinednumbers.h"

#include "accountslog.h"
#include "connectionerrormapping.h"
#include "contacts/requestcontext.h"
#include "customerrequests.h"
#include "errorcodes.h"
#include "send.h"

namespace Interactor::Action {

IA_GetWorkplaceDefinedNumbers::IA_GetWorkplaceDefinedNumbers()
{
    // Lives on until the server's answer.
    setAutoDelete(false);
    // Without a facade nothing was sent: nobody is left to answer.
    connect(
        this, &InteractorBase::actionFinished, this,
        [this] {
            if (!m_started) {
                emit error(ConnectionErrors::UnknownError);
                end();
            }
        },
        Qt::DirectConnection);
}

void IA_GetWorkplaceDefinedNumbers::run(JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    m_started = true;
    const QPointer<GetDefinedNumbersReply> reply = send<GetDefinedNumbers>(&api);
    auto *context = new RequestContext(this);
    context->watchUnanswered(reply.data(), [this](RequestContext::Unanswered unanswered) {
        emit error(unanswered == RequestContext::Unanswered::NoNetwork ? ConnectionErrors::NoNetworkError
                                                                       : ConnectionErrors::UnknownError);
        end();
    });
    connect(reply, &GetDefinedNumbersReply::finished, context,
            [this, context](const QList<QString> &numbers) {
                context->end();
                emit success(numbers);
                end();
            });
    connect(reply, &ReplyBase::error, context, [this, context](int code, const QString &message) {
        qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "error" << code << message;
        // requestNotAvailable() follows on its own and is the one outcome.
        if (code == JsonRpcApi::ErrorCode::RequestNotImplemented)
            return;
        context->end();
        emit error(connectionErrorOf(code));
        end();
    });
    connect(reply, &ReplyBase::requestNotAvailable, context, [this, context] {
        context->end();
        emit requestNotAvailable();
        end();
    });
}

void IA_GetWorkplaceDefinedNumbers::end()
{
    if (m_ended)
        return;
    m_ended = true;
    deleteLater();
}

} // namespace Interactor::Action
