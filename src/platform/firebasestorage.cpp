/*
 * Implements the object-store client. Each public operation checks the configuration, then sends
 * one HTTP request on the storage's thread and turns the reply into a signal. uploadFile and
 * uploadFileAs read the local file and hand its bytes to uploadData. uploadData, downloadFile and
 * isObjectExist check init, then move to the owning thread through onOwnThread. There send builds
 * the request with requestFor, issues PUT, GET or HEAD through a network manager made on first
 * use, and connects the reply's finished signal to onFinished. onFinished either maps the failure
 * with errorOf or emits uploaded, downloaded or objectExist.
 */
#include "firebasestorage.h"

#include "firebaseapp.h"
#include "platformlog.h"
#include "productapplicationsettings.h"
#include "typeregistrars.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

namespace Firebase {

namespace {

const TypeRegistrar<Storage::StorageError> s_storageErrorRegistrar("Firebase::Storage::StorageError");
const TypeRegistrar<Storage::StorageError> s_shortErrorRegistrar("StorageError");

// Name of a dynamic property that marks a reply aborted for its size, so onFinished can tell that
// abort from others.
const char kTooLarge[] = "zelObjectTooLarge";

QJsonObject errorObject(const QByteArray &body)
{
    // A body that is not JSON, or has no "error" object, yields an empty object, so the lookups
    // below fall back.
    return QJsonDocument::fromJson(body).object().value(QStringLiteral("error")).toObject();
}

QString describe(QNetworkReply *reply, const QByteArray &body)
{
    const QString message = errorObject(body).value(QStringLiteral("message")).toString();
    // Prefers the server's message and uses Qt's network error text when the body gives none.
    return message.isEmpty() ? reply->errorString() : message;
}

} // namespace

Storage *Storage::instance()
{
    // Made on the first call's thread, which becomes its thread, and kept until the process ends.
    static auto *storage = new Storage(FirebaseApp::instance(),
                                       QUrl(ProductApplicationSettings::instance()
                                                ->pValueS(ProductApplicationSettings::cloudStorageUrl)
                                                .toString()));
    return storage;
}

Storage::Storage(FirebaseApp *app, const QUrl &baseUrl, QObject *parent)
    : QObject(parent)
    , m_bucket(app ? app->options().storageBucket : QString())
    , m_apiKey(app ? app->options().apiKey : QString())
    , m_baseUrl(baseUrl)
{
    qCDebug(lcPlatform) << Q_FUNC_INFO;
    const QString scheme = m_baseUrl.scheme();
    // A base without a scheme, with an ftp scheme or with no host fails this test.
    const bool webAddress = m_baseUrl.isValid() && !m_baseUrl.host().isEmpty()
        && (scheme == QStringLiteral("https") || scheme == QStringLiteral("http"));
    if (!app || !app->options().isValid() || !webAddress) {
        // Any nonzero result makes initSuccessful() false, so every later operation fails in
        // checkInit with Unknown.
        m_initResult = int(StorageError::Unknown);
        qCWarning(lcPlatform) << Q_FUNC_INFO << "no usable object store: bucket" << m_bucket << "address"
                              << m_baseUrl.toString();
    }
}

Storage::~Storage() = default;

bool Storage::checkInit(const QString &storagePath)
{
    if (initSuccessful())
        return true;
    // Emitted synchronously on the caller's thread, before any network work.
    emit error(storagePath, StorageError::Unknown, QStringLiteral("Firebase instance init failed!!!"));
    return false;
}

template<typename Work> void Storage::onOwnThread(Work work)
{
    // Runs directly when already on the storage's thread. Otherwise it is queued to that thread's
    // event loop, which must be running.
    if (QThread::currentThread() == thread())
        work();
    else
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void Storage::uploadFile(const QString &localPath, const QString &folder)
{
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        // No object name exists yet, so the error carries the local path.
        emit error(localPath, StorageError::FileNotFound, QStringLiteral("Can't read file data"));
        return;
    }
    // The object name joins the folder and the file name without its directories: "/tmp/a.log"
    // into folder "logs" becomes "logs/a.log".
    uploadData(file.readAll(), QStringLiteral("%1/%2").arg(folder, QFileInfo(localPath).fileName()));
}

void Storage::uploadFileAs(const QString &localPath, const QString &storagePath)
{
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        // Unlike uploadFile, this reports under storagePath, so a caller tracking remote names can
        // match the error.
        emit error(storagePath, StorageError::FileNotFound, QStringLiteral("Can't read file data"));
        return;
    }
    uploadData(file.readAll(), storagePath);
}

void Storage::uploadData(const QByteArray &data, const QString &storagePath)
{
    if (!checkInit(storagePath))
        return;
    // data and storagePath are captured by value, so they are still valid when a queued call runs.
    onOwnThread([this, data, storagePath] { send(Operation::Upload, storagePath, data); });
}

void Storage::downloadFile(const QString &storagePath)
{
    if (!checkInit(storagePath))
        return;
    onOwnThread([this, storagePath] { send(Operation::Download, storagePath, QByteArray()); });
}

void Storage::isObjectExist(const QString &storagePath)
{
    if (!checkInit(storagePath))
        return;
    onOwnThread([this, storagePath] { send(Operation::Exists, storagePath, QByteArray()); });
}

QNetworkAccessManager *Storage::manager()
{
    // Made on the first send, which always runs on the storage's thread, so the manager lives
    // there as the storage's child.
    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);
    return m_manager;
}

QNetworkRequest Storage::requestFor(const QString &storagePath) const
{
    // The whole object name is one segment: its slashes are encoded.
    const QString address = m_baseUrl.toString(QUrl::StripTrailingSlash) + QStringLiteral("/b/")
        + QString::fromLatin1(QUrl::toPercentEncoding(m_bucket)) + QStringLiteral("/o/")
        + QString::fromLatin1(QUrl::toPercentEncoding(storagePath));
    QNetworkRequest request(QUrl(address, QUrl::StrictMode));
    // The key goes only into this header; the debug line in send logs the bucket and the object
    // name, never the key.
    request.setRawHeader("Authorization", "Bearer " + m_apiKey.toUtf8());
    // A stalled transfer ends with a network error and no HTTP status, which errorOf maps to
    // RetryLimitExceeded.
    request.setTransferTimeout(transferTimeoutMs);
    return request;
}

void Storage::send(Operation operation, const QString &storagePath, const QByteArray &data)
{
    QNetworkRequest request = requestFor(storagePath);
    QNetworkReply *reply = nullptr;
    switch (operation) {
    case Operation::Upload:
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        reply = manager()->put(request, data);
        break;
    case Operation::Download:
        reply = manager()->get(request);
        // Stop reading an object that cannot fit, as soon as that shows.
        connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64 total) {
            if (received > maximumDownloadSize || total > maximumDownloadSize) {
                // The mark is set before abort, because the aborted reply finishes with a cancel
                // error that errorOf would otherwise report as RetryLimitExceeded.
                reply->setProperty(kTooLarge, true);
                reply->abort();
            }
        });
        break;
    case Operation::Exists:
        reply = manager()->head(request);
        break;
    }
    qCDebug(lcPlatform) << Q_FUNC_INFO << "bucket" << m_bucket << "object" << storagePath;
    // data is captured so onFinished can compare an upload's checksum; for the other operations it
    // is empty.
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, operation, storagePath, data] { onFinished(reply, operation, storagePath, data); });
}

void Storage::onFinished(QNetworkReply *reply, Operation operation, const QString &storagePath,
                         const QByteArray &data)
{
    // deleteLater rather than delete, because the reply is still delivering its finished signal.
    reply->deleteLater();
    if (reply->property(kTooLarge).toBool()) {
        emit error(storagePath, StorageError::DownloadSizeExceeded,
                   QStringLiteral("The object is larger than %1 bytes").arg(maximumDownloadSize));
        return;
    }
    // An aborted reply is closed: there is nothing left to read.
    const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
    // 0 when no HTTP answer arrived.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (operation == Operation::Exists && (status == 200 || status == 404)) {
        // HEAD answers carry no body to tell a missing bucket from a missing object.
        emit objectExist(storagePath, status == 200);
        return;
    }
    // Checked after the Exists case, so a 404 from a HEAD request is an answer and not an error.
    if (reply->error() != QNetworkReply::NoError) {
        emit error(storagePath, errorOf(reply, body), describe(reply, body));
        return;
    }

    if (operation == Operation::Download) {
        emit downloaded(storagePath, body);
        return;
    }
    if (operation == Operation::Upload) {
        const QJsonObject metadata = QJsonDocument::fromJson(body).object();
        const QString md5 = metadata.value(QStringLiteral("md5Hash")).toString();
        // Both sides are the base64 MD5 of the object. A metadata body without "md5Hash" skips the
        // check.
        const QString sent =
            QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toBase64());
        if (!md5.isEmpty() && md5 != sent) {
            emit error(storagePath, StorageError::NonMatchingChecksum,
                       QStringLiteral("The stored object differs from the uploaded data"));
            return;
        }
        const QJsonValue size = metadata.value(QStringLiteral("size"));
        // The size may come as a string ("1024" gives 1024) or as a number. When it is missing,
        // the count of bytes sent is used.
        const qint64 storedSize = size.isString() ? size.toString().toLongLong()
            : size.isDouble()                     ? qint64(size.toDouble())
                                                  : qint64(data.size());
        emit uploaded(storagePath, storedSize);
        return;
    }
    // Reached by a successful Exists answer whose status is neither 200 nor 404, such as 204.
    emit error(storagePath, StorageError::Unknown, QStringLiteral("Unexpected answer %1").arg(status));
}

Storage::StorageError Storage::errorOf(QNetworkReply *reply, const QByteArray &body)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A status of 0 means the request never got an HTTP response.
    if (status == 0) {
        // This client cancels nothing itself: a cancelled transfer is one that
        // waited too long, after which the cloud kit would have given up too.
        return reply->error() == QNetworkReply::OperationCanceledError
                || reply->error() == QNetworkReply::TimeoutError
            ? StorageError::RetryLimitExceeded
            : StorageError::Unknown;
    }
    const QString reason = errorObject(body).value(QStringLiteral("reason")).toString();
    // For example, 404 with reason "bucketNotFound" gives BucketNotFound, 404 with no reason gives
    // ObjectNotFound, 507 gives QuotaExceeded, and 500 gives Unknown.
    switch (status) {
    case 401:
        return StorageError::Unauthenticated;
    case 403:
        return StorageError::Unauthorized;
    case 404:
        if (reason == QStringLiteral("bucketNotFound"))
            return StorageError::BucketNotFound;
        if (reason == QStringLiteral("projectNotFound"))
            return StorageError::ProjectNotFound;
        return StorageError::ObjectNotFound;
    case 429:
    case 507:
        return StorageError::QuotaExceeded;
    default:
        return StorageError::Unknown;
    }
}

} // namespace Firebase
