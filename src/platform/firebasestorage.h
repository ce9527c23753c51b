#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace Firebase {

class FirebaseApp;

// The cloud object store that takes problem reports and log files: our small
// HTTP client of a plain object-store REST shape, under the base address of
// the product setting "cloudStorageUrl":
//   PUT  <base>/b/<bucket>/o/<object>   stores the body; answers the object's
//                                       metadata ({"name", "size", "md5Hash"})
//   GET  the same                       the object's bytes
//   HEAD the same                       whether the object exists
// with the object name percent-encoded as one segment and the project's key as
// a bearer credential.
//
// Thread contract: the storage lives on the thread that made it, where its
// network manager works and its signals are emitted. Operations may be called
// from any thread; checks that need no network fail at once, on the caller's
// thread, and everything else is carried to the storage's thread. Every
// operation ends with exactly one signal.
class Storage : public QObject
{
    Q_OBJECT

public:
    // The cloud kit's storage error codes (0 to 11) and our own FileNotFound.
    enum class StorageError {
        None = 0,
        Unknown = 1,
        ObjectNotFound = 2,
        BucketNotFound = 3,
        ProjectNotFound = 4,
        QuotaExceeded = 5,
        Unauthenticated = 6,
        Unauthorized = 7,
        RetryLimitExceeded = 8,
        NonMatchingChecksum = 9,
        DownloadSizeExceeded = 10,
        Cancelled = 11,
        FileNotFound = 12,
    };
    Q_ENUM(StorageError)

    static constexpr qint64 maximumDownloadSize = 5 * 1024 * 1024;
    // A transfer that moves no byte for this long gives up.
    static constexpr int transferTimeoutMs = 60000;

    static Storage *instance();

    // A storage for app's bucket under baseUrl.
    Storage(FirebaseApp *app, const QUrl &baseUrl, QObject *parent = nullptr);
    ~Storage() override;

    bool initSuccessful() const { return m_initResult == 0; }

    // Stores the file as folder/<its file name>. A file that cannot be read is
    // reported under its local path.
    void uploadFile(const QString &localPath, const QString &folder);
    // Stores the file under storagePath; a file that cannot be read is
    // reported under storagePath.
    void uploadFileAs(const QString &localPath, const QString &storagePath);
    void uploadData(const QByteArray &data, const QString &storagePath);
    // At most maximumDownloadSize bytes; a larger object is an error.
    void downloadFile(const QString &storagePath);
    void isObjectExist(const QString &storagePath);

    // The error of an answer: its HTTP status, or the network error without one.
    static StorageError errorOf(QNetworkReply *reply, const QByteArray &body);

Q_SIGNALS:
    void error(QString storageFilePath, Firebase::Storage::StorageError error,
               QString description = QString());
    void uploaded(QString storageFilePath, qlonglong fileSize);
    void downloaded(QString storageFilePath, QByteArray content);
    void objectExist(QString storageFilePath, bool isExist);

private:
    enum class Operation { Upload, Download, Exists };

    bool checkInit(const QString &storagePath);
    // Runs work on the storage's thread: at once when called there.
    template<typename Work> void onOwnThread(Work work);
    void send(Operation operation, const QString &storagePath, const QByteArray &data);
    void onFinished(QNetworkReply *reply, Operation operation, const QString &storagePath,
                    const QByteArray &data);
    QNetworkRequest requestFor(const QString &storagePath) const;
    QNetworkAccessManager *manager();

    QString m_bucket;
    QString m_apiKey;
    QUrl m_baseUrl;
    int m_initResult = 0;
    QNetworkAccessManager *m_manager = nullptr;
};

} // namespace Firebase
