/*
 * Copies a local recording to a place the user picks. saveAs proposes the same file name in the
 * home folder and asks through the given Asker, which askWithDialog can back with a file dialog.
 * It then hands the answer to copyReplacing.
 */
#include "recordingcopy.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

namespace RecordingCopy {

QString askWithDialog(const QString &title, const QString &proposedPath)
{
    // Only a widgets application can show the dialog.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return {};
    return QFileDialog::getSaveFileName(nullptr, title, proposedPath, QString());
}

bool copyReplacing(const QString &source, const QString &target)
{
    QFile in(source);
    if (source.isEmpty() || !in.open(QIODevice::ReadOnly))
        return false;
    // Written beside the target and moved over it only when complete.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 kChunk = 64 * 1024;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        // read also returns an empty array at a clean end; only a reported error aborts, and
        // cancelWriting drops the temporary so the target stays as it was.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    // commit moves the finished copy over the target and returns false if that move fails.
    return out.commit();
}

Outcome saveAs(const QUrl &url, const Asker &ask)
{
    const QString source = url.toLocalFile();
    const QString proposal = QDir::home().filePath(QFileInfo(source).fileName());
    // A missing Asker counts as a cancel.
    const QString target = ask ? ask(proposal) : QString();
    if (target.isEmpty())
        return Outcome::Cancelled;
    // The recording itself chosen: it is already there.
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(source).absoluteFilePath())
        return Outcome::Saved;
    return copyReplacing(source, target) ? Outcome::Saved : Outcome::Failed;
}

} // namespace RecordingCopy
