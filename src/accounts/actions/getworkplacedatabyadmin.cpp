/*
 * Reads one workplace's stored credentials for an administrator. It sends a list holding that
 * single id and expects exactly one map back. A RequestContext owned by the action receives the
 * answer. The login, password and caller number come from the map's wp_login, wp_password and
 * wp_cli keys. Every failure path goes through fail(), which gives at most one outcome.
 */
#include "getworkplacedatabyadmin.h"

#include "accountslog.h"
#include "connectionerrormapping.h"
#include "contacts/requestcontext.h"
#include "send.h"
#include "workplaceadminrequests.h"

namespace Interactor::Action {

// The id is held as a one-element list because the request takes a list of ids.
IA_GetWorkplaceDataByAdmin::IA_GetWorkplaceDataByAdmin(qint64 workplaceId)
    : m_workplaceIds {workplaceId}
    , m_end(this, [this] { fail(ConnectionErrors::UnknownError); })
{ }

void IA_GetWorkplaceDataByAdmin::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    m_end.sent();
    // Ids of zero or below end as UnknownError before anything is sent.
    if (m_workplaceIds.constFirst() <= 0) {
        qCWarning(lcAccounts).noquote() << "Refused to read a workplace without a valid id";
        fail(ConnectionErrors::UnknownError);
        return;
    }
    const QPointer<GetWorkplaceDataByAdminReply> reply = send<GetWorkplaceDataByAdmin>(&api, m_workplaceIds);
    auto *context = new RequestContext(this);
    context->watchUnanswered(reply.data(), [this](RequestContext::Unanswered unanswered) {
        fail(unanswered == RequestContext::Unanswered::NoNetwork ? ConnectionErrors::NoNetworkError
                                                                 : ConnectionErrors::UnknownError);
    });
    connect(reply, &GetWorkplaceDataByAdminReply::finished, context,
            [this, context](const QList<QVariant> &adminData) {
                context->end();
                // Example: an empty answer or one with two entries both end as UnknownError, with
                // the size logged.
                if (adminData.size() != 1) {
                    qCWarning(lcAccounts).noquote()
                        << "The workplace's data came for" << adminData.size() << "workplaces, not one";
                    fail(ConnectionErrors::UnknownError);
                    return;
                }
                const QVariantMap data = adminData.constFirst().toMap();
                // A missing key yields an empty string rather than a failure.
                emit success(data.value(QStringLiteral("wp_login")).toString(),
                             data.value(QStringLiteral("wp_password")).toString(),
                             data.value(QStringLiteral("wp_cli")).toString());
                m_end.end();
            });
    connect(reply, &ReplyBase::error, context, [this, context](int code, const QString &message) {
        context->end();
        qCDebug(lcAccounts).noquote() << "The workplace's data was not read:" << code << message;
        fail(connectionErrorOf(code));
    });
}

void IA_GetWorkplaceDataByAdmin::fail(ConnectionErrors::Type type)
{
    if (m_end.ended())
        return;
    emit error(type);
    m_end.end();
}

} // namespace Interactor::Action
