/*
 * Wraps a FirebaseFilesUploader owned by this object and reduces its signals to a single
 * uploaded() or failed(). m_finished shuts out every later signal from the uploader, and finish()
 * schedules the object's own deletion. Connect to the outcome signals before start(), since a
 * batch with nothing readable fails inside that call.
 */
#include "diagnosticupload.h"

#include "debugmessagehandler.h"
#include "firebasefilesuploader.h"
#include "viewmodelslog.h"

namespace ViewModel {

DiagnosticUpload::DiagnosticUpload(Firebase::Storage *storage, QObject *parent)
    : QObject(parent)
    , m_uploader(new FirebaseFilesUploader(storage, this))
{
    connect(m_uploader, &FirebaseFilesUploader::allFilesUploaded, this, [this](const QString &folder) {
        if (m_finished)
            return;
        finish();
        Q_EMIT uploaded(folder);
    });
    // The first file error ends the batch; completion or errors from files still under way are
    // then ignored.
    connect(m_uploader, &FirebaseFilesUploader::fileUploadingError, this,
            [this](Firebase::Storage::StorageError error, const QString &description) {
                if (m_finished)
                    return;
                finish();
                Q_EMIT failed(error, description);
            });
}

QStringList DiagnosticUpload::logFolderFiles()
{
    return DebugMessageHandler::logFiles({});
}

void DiagnosticUpload::start(const QStringList &files, const QString &folder)
{
    qCDebug(lcViewModels) << Q_FUNC_INFO << "Storage path:" << folder << "Log files:" << files;
    // Each file gets up to Attempts (5) tries before it counts as failed.
    m_uploader->uploadFiles(files, folder, Attempts);
    // Nothing readable was handed over and nothing answered within the call:
    // no outcome would ever come.
    if (!m_finished && m_uploader->pendingPaths().isEmpty()) {
        finish();
        Q_EMIT failed(Firebase::Storage::StorageError::FileNotFound,
                      QStringLiteral("no file to upload in %1").arg(folder));
    }
}

void DiagnosticUpload::uploadTrigger(const QByteArray &data, const QString &path)
{
    m_uploader->uploadTrigger(data, path);
}

void DiagnosticUpload::finish()
{
    m_finished = true;
    // The uploader may still be inside its own signal.
    deleteLater();
}

} // namespace ViewModel
