#pragma once

#include "firebasestorage.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class FirebaseFilesUploader;

namespace ViewModel {

// One batch of diagnostic files (logs, a problem report, photos) on its way
// into one folder of the operator's object store, with exactly one outcome:
// uploaded() once every file arrived, or failed() at the first file that
// could not be stored, or when none of the files could be read. Each batch
// has an uploader of its own, so the outcome of another batch (another
// pop-up's, or an earlier send of this one) never reaches it.
//
// Lives in the GUI thread with the view model that starts it; the storage
// reports from its own thread by queued signals.
class DiagnosticUpload : public QObject
{
    Q_OBJECT

public:
    // The attempts per file before it counts as failed.
    static constexpr int Attempts = 5;

    DiagnosticUpload(Firebase::Storage *storage, QObject *parent = nullptr);

    // Logs the folder and the files, then uploads them.
    void start(const QStringList &files, const QString &folder);
    // Stores data at path, outside the batch.
    void uploadTrigger(const QByteArray &data, const QString &path);

    // The newest first: every file of the log folder.
    static QStringList logFolderFiles();

Q_SIGNALS:
    void uploaded(const QString &folder);
    void failed(Firebase::Storage::StorageError error, const QString &description);

private:
    void finish();

    QPointer<FirebaseFilesUploader> m_uploader;
    bool m_finished = false;
};

} // namespace ViewModel
