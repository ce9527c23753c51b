/*
 * Drives one call from start to end. It owns the request and the reply, and, while a post is in
 * flight, the network reply. startSendingLogic refuses bad arguments, posts when the network is
 * reachable, or otherwise waits for it under a report timer and a hard limit. sendRequest checks
 * the backend table, posts the call and hands the finished network reply to onFinishedLogic. The
 * request's listed network errors are taken over through the reply's error interceptor and resent
 * after a delay, up to the policy's post count. The sender deletes itself when the reply ends with
 * finished, error or its own error, or when the reply is destroyed.
 */
#include "senderlogicbase.h"

#include "errorcodes.h"
#include "jsonrpcapi.h"
#include "jsonrpcdebugchecker.h"
#include "oneshotbody.h"
#include "productapplicationsettings.h"
#include "replybase.h"
#include "requestroot.h"
#include "webapilog.h"

#include <QDateTime>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTimer>

namespace JsonRpcApi::v2::SenderLogic {

namespace {

// Methods a backend offers; a backend without an entry offers every method.
const QHash<QString, QSet<QString>> &backendTable()
{
    // Maps a backend name to the methodName() values it accepts. The names are compared exactly,
    // with case.
    static const QHash<QString, QSet<QString>> table = {
        {QStringLiteral("itl"),
         {QStringLiteral("getToken"), QStringLiteral("getAccountInfo"), QStringLiteral("getCustomerStatus"),
          QStringLiteral("getSipPassword"), QStringLiteral("getWorkplaceList"),
          QStringLiteral("addDeviceToken"), QStringLiteral("deleteDeviceToken"),
          QStringLiteral("getPaymentHistory"), QStringLiteral("getAccountBalance"),
          QStringLiteral("getCallHistoryListWp"), QStringLiteral("getCallHistoryListAdmin"),
          QStringLiteral("getVoiceRecordServiceStatus"), QStringLiteral("getVoiceRecordItem"),
          QStringLiteral("getAdminCallAnalytics"), QStringLiteral("getWorkplaceCallAnalytics"),
          QStringLiteral("orbopros_polls"), QStringLiteral("orbopros_configuration")}},
    };
    return table;
}

} // namespace

SenderLogicBase::SenderLogicBase(JsonRpcApi *api)
    : QObject(api)
    , m_api(api)
{ }

SenderLogicBase::~SenderLogicBase()
{
    if (m_networkReply) {
        // The call is over: its answer, if one still comes, goes nowhere.
        m_networkReply->disconnect(this);
        // Disconnecting first keeps the finished signal that abort() emits from reaching this
        // sender's lambdas, and deleteLater leaves the network reply alive in case one of its own
        // signals is still on the stack.
        m_networkReply->abort();
        m_networkReply->deleteLater();
    }
    // The reply dies with its sender, so the QPointer returned by send() turns null. Disconnecting
    // first keeps the reply's destroyed signal from queuing deleteLater on a sender that is
    // already in its destructor.
    if (m_reply) {
        m_reply->disconnect(this);
        delete m_reply.data();
    }
    m_request.reset();
}

void SenderLogicBase::takeRequest(std::unique_ptr<RequestRoot> request)
{
    m_request = std::move(request);
}

void SenderLogicBase::takeReply(ReplyBase *reply)
{
    m_reply = reply;
    // A reply deleted by someone else ends the call; nobody is left to tell.
    connect(m_reply, &QObject::destroyed, this, &QObject::deleteLater);
    // The reply asks the sender before it reports an error; when takeOverError returns true, the
    // caller never sees that error.
    m_reply->setErrorInterceptor(
        [this](int code, const QString &message) { return takeOverError(code, message); });
    // A reply that ends with its own error signal emits neither finished nor error, so without
    // this handler the sender would never be deleted.
    m_reply->setOwnErrorHandler([this] { deleteLater(); });
}

void SenderLogicBase::prepareConnections()
{
    // Made before the caller's connections, so the sender sees each outcome first.
    connect(m_reply, &ReplyBase::finished, this, &QObject::deleteLater);
    connect(m_reply, &ReplyBase::error, this, &QObject::deleteLater);
}

QJsonObject SenderLogicBase::defaultParams() const
{
    return {};
}

bool SenderLogicBase::isRequestAvailableForBackend(const QString &backend, const RequestRoot &request)
{
    const auto &table = backendTable();
    // Example: for backend "itl", a method named "getToken" is offered and a method missing from
    // its set is not; a backend name with no entry offers every method.
    const auto it = table.constFind(backend);
    return it == table.constEnd() || it->contains(request.methodName());
}

void SenderLogicBase::startSendingLogicLater(int seconds)
{
    // Both paths go through the event loop, and the timer's context is this sender, so a sender
    // deleted in the meantime never starts.
    if (seconds == 0)
        QMetaObject::invokeMethod(this, &SenderLogicBase::startSendingLogic, Qt::QueuedConnection);
    else
        QTimer::singleShot(seconds * 1000, this, &SenderLogicBase::startSendingLogic);
}

void SenderLogicBase::networkNotAccessibleInformer()
{
    // Queued, so a caller that connects to the reply right after send() still hears the signal.
    QMetaObject::invokeMethod(m_reply.data(), &ReplyBase::networkNotAccessible, Qt::QueuedConnection);
}

void SenderLogicBase::failLater(int code, const QString &message)
{
    // Queued, because sendRequest can run inside send(), before the caller has connected to the
    // reply. The reply is checked again when the lambda runs, since it may be gone by then.
    QMetaObject::invokeMethod(
        this,
        [this, code, message] {
            if (m_reply)
                m_reply->fail(code, message);
        },
        Qt::QueuedConnection);
}

void SenderLogicBase::clearNetworkWait()
{
    // Called at the start of every attempt, so a resend after a network wait leaves no old timer
    // or connection behind. Disconnecting a connection that was never made does nothing.
    disconnect(m_reachableConnection);
    disconnect(m_managerDestroyedConnection);
    if (m_networkWaitTimer)
        m_networkWaitTimer->deleteLater();
    m_networkWaitTimer = nullptr;
    if (m_networkWaitLimit) {
        m_networkWaitLimit->stop();
        m_networkWaitLimit->deleteLater();
    }
    m_networkWaitLimit = nullptr;
}

void SenderLogicBase::startSendingLogic()
{
    clearNetworkWait();
    const QString refusal = m_request->refusal();
    if (!refusal.isEmpty()) {
        qCWarning(lcWebApi).noquote() << Q_FUNC_INFO << m_request->methodName() << "not sent:" << refusal;
        failLater(ErrorCode::InvalidArgument, refusal);
        return;
    }
    if (m_api->isNetworkReachable()) {
        sendRequest();
        return;
    }
    // A call that may not be resent is not kept waiting: the reply hears networkNotAccessible and
    // the sender deletes itself.
    if (!m_request->isResendAllowed()) {
        networkNotAccessibleInformer();
        // Told after the reply's signal, which the queue delivers first.
        QMetaObject::invokeMethod(this, &QObject::deleteLater, Qt::QueuedConnection);
        return;
    }

    // Two timers run: the first only reports networkNotAccessible after networkWaitReportMs and
    // lets the wait go on; the second fails the call with UnknownNetworkError after
    // networkWaitLimitMs.
    const JsonRpcApi::ResendPolicy policy = m_api->resendPolicy();
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(policy.networkWaitReportMs);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        networkNotAccessibleInformer();
        timer->deleteLater();
    });
    m_networkWaitTimer = timer;
    // A call never waits for the network for good: its caller would wait as long.
    auto *limit = new QTimer(this);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, this, [this] {
        clearNetworkWait();
        qCWarning(lcWebApi) << "JsonRpcApi::v2::SenderLogic::SenderLogicBase::startSendingLogic()"
                            << m_request->methodName() << "found no network; giving up";
        if (m_reply)
            m_reply->fail(QNetworkReply::UnknownNetworkError, QStringLiteral("The network is not reachable"));
    });
    m_networkWaitLimit = limit;
    limit->start(policy.networkWaitLimitMs);
    // When the shared manager is destroyed, startSendingLogic runs again from the queue, clearing
    // this wait and checking reachability anew.
    m_managerDestroyedConnection = connect(NetApiBase::netManager(), &QObject::destroyed, this,
                                           &SenderLogicBase::startSendingLogic, Qt::QueuedConnection);
    m_reachableConnection =
        connect(m_api, &NetApiBase::isNetworkReachableChanged, this, [this](bool reachable) {
            // A report of "not reachable" leaves the wait and both timers as they are.
            if (!reachable)
                return;
            clearNetworkWait();
            sendRequest();
        });
    timer->start();
}

void SenderLogicBase::logPost(const QNetworkRequest &networkRequest, const QByteArray &body) const
{
    qCDebug(lcWebApi) << "Request url:" << networkRequest.url();
    qCDebug(lcWebApi) << "Request header:";
    const QList<QByteArray> headers = networkRequest.rawHeaderList();
    for (const QByteArray &name : headers)
        qCDebug(lcWebApi).noquote() << QString::fromLatin1("\t" + name + ": "
                                                           + networkRequest.rawHeader(name));
    qCDebug(lcWebApi).noquote() << QStringLiteral("Request data:\n")
            + QString::fromUtf8(redactedForLog(body));
}

void SenderLogicBase::sendRequest()
{
    QNetworkRequest networkRequest = m_request->request();
    // The body is built again for every post, with a new JSON-RPC id and the current default
    // parameters, so a secure resend carries the keeper's current token.
    QByteArray body = m_request->data(defaultParams());
    const QString method = m_request->methodName();

    // The unavailable method never reaches the network: the reply is told through the event loop,
    // so the caller has connected by then.
    if (!isRequestAvailableForBackend(m_api->backendApi(), *m_request)) {
        qCDebug(lcWebApi) << Q_FUNC_INFO << "request" << method << "is not available for"
                          << m_api->backendApi() << "backend";
        QMetaObject::invokeMethod(m_reply.data(), &ReplyBase::onNetworkRequestNotAvailable,
                                  Qt::QueuedConnection);
        return;
    }

    adjustRequest(networkRequest, body);
    if (JsonRpcDebugChecker::debugEnabled())
        logPost(networkRequest, body);

    // A zero send time means no requestSent arrived for this post, and then no duration is
    // reported. m_posts counts every post, the first one included, against the policy's maxPosts.
    m_sendTime = 0;
    ++m_posts;
    QNetworkReply *networkReply = nullptr;
    // For isPostedOnce, the body is read from a OneShotBody device with upload buffering switched
    // off and an explicit length, rather than from a byte array.
    if (m_request->isPostedOnce()) {
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *device = new OneShotBody(body, this);
        networkReply = NetApiBase::netManager()->post(networkRequest, device);
        // The device moves to the network reply, so it is deleted together with it and not with
        // the sender.
        device->setParent(networkReply);
    } else {
        networkReply = NetApiBase::netManager()->post(networkRequest, body);
    }
    m_networkReply = networkReply;
    // Never because of a zone: certificate checks end only by the debug file's explicit switch.
    if (ProductApplicationSettings::instance()->certificateChecksSwitchedOff())
        networkReply->ignoreSslErrors();

    // The shared flag lets the destroyed handler know whether finished came first. A network reply
    // that is destroyed without finishing, for example together with its manager, goes to
    // onNetworkReplyVanished.
    auto finished = std::make_shared<bool>(false);
    connect(networkReply, &QNetworkReply::requestSent, this,
            [this] { m_sendTime = QDateTime::currentMSecsSinceEpoch(); });
    connect(networkReply, &QNetworkReply::finished, this, [this, networkReply, finished, method] {
        *finished = true;
        networkReply->deleteLater();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // The check on send time ≤ now keeps a clock that stepped back from giving a negative
        // duration.
        if (m_sendTime != 0 && m_sendTime <= now) {
            const qint64 duration = now - m_sendTime;
            if (JsonRpcDebugChecker::debugEnabled())
                qCDebug(lcWebApi).noquote()
                    << "Request duration (ms):" << method + QLatin1Char(' ') << duration;
            Q_EMIT requestCompletedWithDuration(method, duration);
        }
        if (m_reply)
            onFinishedLogic(networkReply);
    });
    connect(networkReply, &QObject::destroyed, this, [this, finished] {
        if (!*finished)
            onNetworkReplyVanished();
    });
}

void SenderLogicBase::onNetworkReplyVanished()
{
    if (!m_reply)
        return;
    // A vanished post counts like a failed one: with maxPosts 3, the third vanished post ends the
    // call with onNetworkProcessNotFinished(nullptr) instead of being sent again.
    if (m_request->isResendAllowed() && m_posts < m_api->resendPolicy().maxPosts) {
        QMetaObject::invokeMethod(this, &SenderLogicBase::startSendingLogic, Qt::QueuedConnection);
        return;
    }
    m_reply->onNetworkProcessNotFinished(nullptr);
}

bool SenderLogicBase::takeOverError(int code, const QString &message)
{
    // Example with maxPosts 3: a listed error on the first or second post returns true and resends
    // after resendDelayMs; on the third post, m_posts is 3, so the error reaches the caller.
    if (!m_request->isResendAllowed() || !m_request->networkErrorsForResend().contains(code))
        return false;
    const JsonRpcApi::ResendPolicy policy = m_api->resendPolicy();
    if (m_posts >= policy.maxPosts) {
        qCWarning(lcWebApi) << Q_FUNC_INFO << m_request->methodName() << "failed after" << m_posts
                            << "posts:" << code << message;
        return false;
    }
    qCInfo(lcWebApi) << Q_FUNC_INFO << m_request->methodName() << "network error" << code
                     << "- sending again in" << policy.resendDelayMs << "ms";
    // The timer's context is this sender, so a sender deleted during the delay never resends.
    QTimer::singleShot(policy.resendDelayMs, this, &SenderLogicBase::startSendingLogic);
    return true;
}

} // namespace JsonRpcApi::v2::SenderLogic
