#pragma once

#include "jsonrpcapi.h"

#include <QJsonObject>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <memory>

class QNetworkReply;
class QNetworkRequest;
class QTimer;

namespace JsonRpcApi::v2 {

class ReplyBase;
class RequestRoot;

namespace SenderLogic {

// Carries one call from its creation to its end: waits for the network, posts
// the body, hands the answer to the reply, resends after the listed network
// failures (a bounded number of times) and then deletes itself with the
// request and the reply. Lives on the API object's thread; every outcome
// reaches the reply's receivers after send() has returned.
class SenderLogicBase : public QObject
{
    Q_OBJECT

public:
    explicit SenderLogicBase(JsonRpcApi *api);
    ~SenderLogicBase() override;

    RequestRoot *request() const { return m_request.get(); }
    ReplyBase *reply() const { return m_reply; }
    JsonRpcApi *api() const { return m_api; }

    void takeRequest(std::unique_ptr<RequestRoot> request);
    void takeReply(ReplyBase *reply);

    virtual void prepareConnections();
    void startSendingLogicLater(int seconds);
    void networkNotAccessibleInformer();
    static bool isRequestAvailableForBackend(const QString &backend, const RequestRoot &request);

    int postCount() const { return m_posts; }

Q_SIGNALS:
    void requestCompletedWithDuration(QString requestName, qint64 durationInMs);

public Q_SLOTS:
    void startSendingLogic();

protected:
    virtual void sendRequest();
    virtual void adjustRequest(QNetworkRequest &request, QByteArray &data) = 0;
    virtual void onFinishedLogic(QNetworkReply *reply) = 0;
    virtual QJsonObject defaultParams() const;

    // Ends the call with an error once control is back in the event loop.
    void failLater(int code, const QString &message);

private:
    bool takeOverError(int code, const QString &message);
    void onNetworkReplyVanished();
    void clearNetworkWait();
    void logPost(const QNetworkRequest &request, const QByteArray &body) const;

    std::unique_ptr<RequestRoot> m_request;
    QPointer<ReplyBase> m_reply;
    QPointer<JsonRpcApi> m_api;
    qint64 m_sendTime = 0;
    int m_posts = 0;
    QPointer<QNetworkReply> m_networkReply;
    QPointer<QTimer> m_networkWaitTimer;
    QPointer<QTimer> m_networkWaitLimit;
    QMetaObject::Connection m_reachableConnection;
    QMetaObject::Connection m_managerDestroyedConnection;
};

} // namespace SenderLogic
} // namespace JsonRpcApi::v2
