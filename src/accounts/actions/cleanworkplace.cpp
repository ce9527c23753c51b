/*
 * Sends one clean request for a single workplace id through the JSON-RPC service and turns the
 * answer into one of its four signals. A RequestContext owned by the action receives the reply's
 * finished and error signals and reports a request left unanswered. Each handler ends the context
 * before it reacts. On success the workplace loader is asked to reload from the network in its own
 * thread.
 */
#include "cleanworkplace.h"

#include "accountslog.h"
#include "contacts/requestcontext.h"
#include "errorcodes.h"
#include "kovworkplacesloader.h"
#include "send.h"
#include "workplaceadminrequests.h"

#include <QCoreApplication>

namespace Interactor::Action {

namespace {
// Server error code that onError turns into invalidOperation with the SIM text.
constexpr int kSimLinkedCode = -32010;
}

IA_CleanWorkplace::IA_CleanWorkplace(qint64 workplaceId)
    : m_workplaceId(workplaceId)
    // Without a facade nothing was sent: nobody is left to answer.
    , m_end(this, [this] {
        emit connectionError();
        m_end.end();
    })
{ }

QString IA_CleanWorkplace::simLinkedText()
{
    return QCoreApplication::translate("Interactor::Action::IA_CleanWorkplace",
                                       "This workplace has SIM linked. Remove the SIM and try again.");
}

void IA_CleanWorkplace::execute()
{
    m_end.sent();
    // A zero or negative id ends here with error() and no request sent.
    if (m_workplaceId <= 0) {
        qCWarning(lcAccounts).noquote() << "Refused to clean a workplace without a valid id";
        emit error(QStringLiteral("Something went wrong. Try again later."));
        m_end.end();
        return;
    }
    using JsonRpcApi::v2::CleanWorkplacesReply;
    const QPointer<CleanWorkplacesReply> reply = JsonRpcApi::v2::send<JsonRpcApi::v2::CleanWorkplaces>(
        &service<JsonRpcApi::v2::JsonRpcApi>(), QList<qint64> {m_workplaceId});
    // Parented to the action, so it and its connections go when the action is deleted.
    auto *context = new RequestContext(this);
    context->watchUnanswered(reply.data(), [this](RequestContext::Unanswered) {
        emit connectionError();
        m_end.end();
    });
    connect(reply, &JsonRpcApi::v2::ReplyBase::finished, context, [this, context] {
        context->end();
        // The loader lives with the company list in the GUI thread.
        KovWorkplacesLoader *loader = &service<KovWorkplacesLoader>();
        // Through invokeMethod the reload runs in the loader's thread, queued when that thread
        // differs from this one.
        QMetaObject::invokeMethod(loader, [loader] { loader->requestReloadFromNetwork(); });
        emit success();
        m_end.end();
    });
    connect(reply, &JsonRpcApi::v2::ReplyBase::error, context,
            [this, context](int code, const QString &message) {
                context->end();
                onError(code, message);
            });
}

void IA_CleanWorkplace::onError(int code, const QString &message)
{
    qCDebug(lcAccounts).noquote() << "Failed to clean workplace" << m_workplaceId << code << message;
    if (JsonRpcApi::checkNoNetworkError(code))
        emit connectionError();
    else if (code == kSimLinkedCode)
        emit invalidOperation(simLinkedText());
    else
        emit error(QStringLiteral("Something went wrong. Try again later."));
    m_end.end();
}

} // namespace Interactor::Action
