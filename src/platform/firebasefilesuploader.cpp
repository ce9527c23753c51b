/*
 * Tracks uploads of local files to the object store by their remote paths, retries failures, and
 * reports a result for each folder. uploadFiles gives each readable file a remote path that no
 * pending upload uses, and records it in m_pending before asking the storage to upload it. The
 * storage's uploaded and error signals reach fileUploadCompleted and fileUploadFailure. These look
 * the path up, then retry or drop the entry. Once no entry of a folder remains, the folder
 * settles, and allFilesUploaded is emitted unless one of its files failed for good. Signals for
 * paths not in m_pending, such as uploadTrigger's, are ignored.
 */
#include "firebasefilesuploader.h"

#include "platformlog.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>

FirebaseFilesUploader *FirebaseFilesUploader::instance()
{
    // A function-local static: constructed on the first call and destroyed at process exit.
    static FirebaseFilesUploader uploader;
    return &uploader;
}

FirebaseFilesUploader::FirebaseFilesUploader(QObject *parent)
    : FirebaseFilesUploader(Firebase::Storage::instance(), parent)
{ }

FirebaseFilesUploader::FirebaseFilesUploader(Firebase::Storage *storage, QObject *parent)
    : QObject(parent)
    , m_storage(storage)
{
    connect(m_storage, &Firebase::Storage::uploaded, this, &FirebaseFilesUploader::fileUploadCompleted);
    connect(m_storage, &Firebase::Storage::error, this, &FirebaseFilesUploader::fileUploadFailure);
}

FirebaseFilesUploader::~FirebaseFilesUploader() = default;

void FirebaseFilesUploader::uploadFiles(const QStringList &localPaths, const QString &folder, int attempts)
{
    for (const QString &localPath : localPaths) {
        QFile file(localPath);
        // An unreadable file is skipped with a warning and never joins the batch. If every file is
        // skipped, no signal follows for the folder.
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcPlatform) << Q_FUNC_INFO << "can't open file:" << localPath;
            continue;
        }
        // Opening only checks that the file is readable; Storage::uploadFileAs opens it again to
        // read the bytes.
        file.close();
        auto item = QSharedPointer<FileItem>::create();
        item->localPath = localPath;
        item->folder = folder;
        item->remotePath = uniqueRemotePath(folder, QFileInfo(localPath).fileName());
        item->attemptsLeft = attempts;
        // Pending before the upload starts: the storage may fail within the call.
        m_pending.insert(item->remotePath, item);
        m_storage->uploadFileAs(item->localPath, item->remotePath);
    }
}

void FirebaseFilesUploader::uploadTrigger(const QByteArray &data, const QString &storagePath)
{
    m_storage->uploadData(data, storagePath);
}

// Only pending paths are avoided. For folder "logs" and file "app.log", when "logs/app.log" is
// pending the result is "logs/app-2.log", then "logs/app-3.log". For "a.tar.gz" the base is
// "a.tar" and the suffix "gz", giving "logs/a.tar-2.gz".
QString FirebaseFilesUploader::uniqueRemotePath(const QString &folder, const QString &fileName) const
{
    const QString path = QStringLiteral("%1/%2").arg(folder, fileName);
    if (!m_pending.contains(path))
        return path;
    const QFileInfo name(fileName);
    const QString base = name.completeBaseName();
    const QString suffix = name.suffix().isEmpty() ? QString() : u'.' + name.suffix();
    for (int copy = 2;; ++copy) {
        // The chain fills %1 and %2 with the folder and the base, then %3 with the copy number,
        // then %4 with the suffix, which may be empty.
        const QString candidate = QStringLiteral("%1/%2-%3%4").arg(folder, base).arg(copy).arg(suffix);
        if (!m_pending.contains(candidate))
            return candidate;
    }
}

bool FirebaseFilesUploader::folderPending(const QString &folder) const
{
    // A linear scan over every pending item, run each time a file leaves the batch.
    for (const QSharedPointer<FileItem> &item : m_pending) {
        if (item->folder == folder)
            return true;
    }
    return false;
}

void FirebaseFilesUploader::folderSettled(const QString &folder)
{
    // The folder's failure mark is consumed and nothing is emitted, so a later batch to the same
    // folder starts unmarked.
    if (m_failedFolders.remove(folder))
        return;
    emit allFilesUploaded(folder);
}

void FirebaseFilesUploader::fileUploadCompleted(const QString &storageFilePath, qlonglong bytesUploaded)
{
    // value() returns a null pointer for a path this uploader did not send.
    const QSharedPointer<FileItem> item = m_pending.value(storageFilePath);
    if (!item)
        return;
    qCDebug(lcPlatform) << Q_FUNC_INFO << "file successfully uploaded"
                        << "file path:" << storageFilePath << "file size:" << bytesUploaded;
    // Removed before the folder check, so this file no longer counts as pending.
    m_pending.remove(storageFilePath);
    if (!folderPending(item->folder))
        folderSettled(item->folder);
}

void FirebaseFilesUploader::fileUploadFailure(const QString &storageFilePath,
                                              Firebase::Storage::StorageError error,
                                              const QString &description)
{
    const QSharedPointer<FileItem> item = m_pending.value(storageFilePath);
    if (!item)
        return;
    qCDebug(lcPlatform) << Q_FUNC_INFO << "file upload error:"
                        << QMetaEnum::fromType<Firebase::Storage::StorageError>().valueToKey(int(error))
                        << description;
    // A file that is gone stays gone: trying it again cannot help.
    if (item->attemptsLeft > 0 && error != Firebase::Storage::StorageError::FileNotFound) {
        --item->attemptsLeft;
        // Retried at once under the same remote path, so the item stays in m_pending under the
        // same key.
        m_storage->uploadFileAs(item->localPath, item->remotePath);
        return;
    }
    // Out of attempts: the file leaves the batch, reported once.
    m_pending.remove(storageFilePath);
    // The folder is marked only if other files are still pending, and the mark then silences its
    // settle. If this was the folder's last file, nothing settles and only the error below is
    // emitted.
    if (folderPending(item->folder))
        m_failedFolders.insert(item->folder);
    emit fileUploadingError(error, description);
}
