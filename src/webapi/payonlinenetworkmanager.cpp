/*
 * Posts payment gateway calls on the shared network manager and routes each reply back to its
 * call. Each call is watched through a QPointer, so a call deleted before its answer is never
 * touched. A reply destroyed before finishing reports as not finished, and destroying a call
 * aborts its reply and schedules the reply's deletion.
 */
#include "payonlinenetworkmanager.h"

#include "payonlineresponsebase.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <memory>

namespace XmlRpcApi {

PayOnlineNetworkManager::PayOnlineNetworkManager(QObject *parent)
    : NetApiBase(parent)
{ }

void PayOnlineNetworkManager::sendRequest(PayOnlineResponseBase *call)
{
    const QPointer<PayOnlineResponseBase> guarded(call);
    const QUrl endpoint = call->baseUrl();
    // An invalid URL, or one without a scheme or a host, is not posted. A call built without an
    // endpoint ends up here with its default QUrl.
    if (!endpoint.isValid() || endpoint.scheme().isEmpty() || endpoint.host().isEmpty()) {
        // The call is queued, so the error arrives from the event loop only after sendRequest has
        // returned.
        QMetaObject::invokeMethod(
            call,
            [guarded] {
                if (guarded)
                    guarded->onNotSent(QStringLiteral("No gateway address"));
            },
            Qt::QueuedConnection);
        return;
    }

    QNetworkAccessManager *manager = netManager();
    QNetworkReply *response = manager->post(call->request(), call->data());
    // Shared by the two handlers below, so the destroyed handler can tell whether finished already
    // ran.
    auto finished = std::make_shared<bool>(false);
    connect(response, &QNetworkReply::finished, manager, [guarded, response, finished] {
        *finished = true;
        // deleteLater acts only in the event loop, so the reply stays valid while the call reads
        // it.
        response->deleteLater();
        if (guarded)
            guarded->onNetworkProcessFinished(response);
    });
    connect(response, &QObject::destroyed, manager, [guarded, response, finished] {
        // The call hears about the reply here only if the reply never emitted finished.
        if (!*finished && guarded)
            guarded->onNetworkProcessNotFinished(response);
    });
    // A call dropped by its owner leaves no exchange running.
    connect(call, &QObject::destroyed, response, [response] {
        // The reply is this connection's context, so Qt drops the connection when the reply goes
        // and it never aborts a deleted reply.
        response->abort();
        response->deleteLater();
    });
}

} // namespace XmlRpcApi
