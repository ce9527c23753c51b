#pragma once

#include "firebasestorage.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>

// Uploads batches of local files into folders of the cloud object store,
// tries a failed file again a given number of times, and tells when every
// file of a folder has arrived or when a file has failed for good.
//
// Every file of a folder gets a name of its own there: a second file of the
// same name (from the same batch, or a batch still running) is stored as
// "name-2.ext", "name-3.ext" and so on, so that no file replaces another. A
// file that fails for good leaves the batch and is reported; its folder then
// never reports allFilesUploaded(), since not all of its files arrived.
//
// Lives on the thread that made it, like the storage it uses.
class FirebaseFilesUploader : public QObject
{
    Q_OBJECT

public:
    static FirebaseFilesUploader *instance();

    explicit FirebaseFilesUploader(QObject *parent = nullptr);
    // Over another storage than the process's.
    explicit FirebaseFilesUploader(Firebase::Storage *storage, QObject *parent = nullptr);
    ~FirebaseFilesUploader() override;

    // attempts: how many more uploads may follow a file's failure.
    void uploadFiles(const QStringList &localPaths, const QString &folder, int attempts = 5);
    // Stores data at storagePath, untracked.
    void uploadTrigger(const QByteArray &data, const QString &storagePath);

    // The remote paths still on their way, for inspection.
    QStringList pendingPaths() const { return m_pending.keys(); }

Q_SIGNALS:
    void allFilesUploaded(QString storageCatalog);
    void fileUploadingError(Firebase::Storage::StorageError error, QString description);

private Q_SLOTS:
    void fileUploadCompleted(const QString &storageFilePath, qlonglong bytesUploaded);
    void fileUploadFailure(const QString &storageFilePath, Firebase::Storage::StorageError error,
                           const QString &description);

private:
    struct FileItem
    {
        QString localPath;
        QString folder;
        QString remotePath;
        int attemptsLeft = 5;
    };

    QString uniqueRemotePath(const QString &folder, const QString &fileName) const;
    bool folderPending(const QString &folder) const;
    // The folder has nothing pending any more: its outcome is due.
    void folderSettled(const QString &folder);

    Firebase::Storage *m_storage;
    QMap<QString, QSharedPointer<FileItem>> m_pending;
    // Folders of which a file failed for good while others were pending.
    QSet<QString> m_failedFolders;
};
