/*
 * Checks the password locally, sends one add-workplace request, and turns its answer into one of
 * success, validation errors or error. A RequestContext child watches for an answer that never
 * comes. Every handler ends that watch before reporting.
 */
#include "addworkplace.h"

#include "accountslog.h"
#include "connectionerrormapping.h"
#include "contacts/requestcontext.h"
#include "errorcodes.h"
#include "kovworkplacesloader.h"
#include "send.h"
#include "workplaceadminrequests.h"

namespace Interactor::Action {

// m_end is given a handler that reports UnknownError. The form carries definedNumber into the
// request as its last field.
IA_AddWorkplace::IA_AddWorkplace(const QString &login, const QString &password, const QString &name,
                                 const QString &position, const QString &extension,
                                 const QString &definedNumber)
    : m_form {login, password, name, position, extension, definedNumber}
    , m_end(this, [this] { fail(ConnectionErrors::UnknownError); })
{ }

void IA_AddWorkplace::execute()
{
    using namespace JsonRpcApi::v2;
    // Marked before any path below can call m_end.end(), including the local refusal.
    m_end.sent();
    // A password outside the policy is refused here, and no request is sent.
    if (!isWorkplacePasswordAccepted(m_form.password)) {
        emit validationErrors(
            {{AddWorkplaceFields::PasswordField, AddWorkplaceErrorsFields::WrongPasswordPattern}});
        m_end.end();
        return;
    }
    const QPointer<AddWorkplaceReply> reply =
        send<AddWorkplace>(&service<::JsonRpcApi::v2::JsonRpcApi>(), m_form.login, m_form.password,
                           m_form.name, m_form.position, m_form.extension, m_form.cli);
    auto *context = new RequestContext(this);
    // A missing answer caused by the network becomes NoNetworkError. Any other kind of missing
    // answer becomes UnknownError.
    context->watchUnanswered(reply.data(), [this](RequestContext::Unanswered unanswered) {
        fail(unanswered == RequestContext::Unanswered::NoNetwork ? ConnectionErrors::NoNetworkError
                                                                 : ConnectionErrors::UnknownError);
    });
    connect(reply, &ReplyBase::finished, context, [this, context] {
        // The watch ends first so that a late timeout cannot add a second outcome after this one.
        context->end();
        // The loader lives with the company list in the GUI thread.
        KovWorkplacesLoader *loader = &service<KovWorkplacesLoader>();
        QMetaObject::invokeMethod(loader, [loader] { loader->requestReloadFromNetwork(); });
        emit success();
        m_end.end();
    });
    connect(reply, qOverload<int, const QMap<QString, QString> &>(&AddWorkplaceReply::error), context,
            [this, context](int code, const QMap<QString, QString> &attributes) {
                context->end();
                // Only InvalidParams carries per-field attributes. Any other code on this overload
                // is reported as UnknownError.
                if (code != ::JsonRpcApi::ErrorCode::InvalidParams) {
                    fail(ConnectionErrors::UnknownError);
                    return;
                }
                emit validationErrors(workplaceFieldsErrorsOf(attributes));
                m_end.end();
            });
    // The generic error overload maps the server code to a connection error through
    // connectionErrorOf.
    connect(reply, qOverload<int, const QString &>(&ReplyBase::error), context,
            [this, context](int code, const QString &message) {
                context->end();
                qCDebug(lcAccounts).noquote() << "The workplace was not added:" << code << message;
                fail(connectionErrorOf(code));
            });
}

void IA_AddWorkplace::fail(ConnectionErrors::Type type)
{
    // Each failure emits its error and then ends m_end, so no path leaves the action open.
    emit error(type);
    m_end.end();
}

} // namespace Interactor::Action
