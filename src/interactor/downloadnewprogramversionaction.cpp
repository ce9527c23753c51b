/*
 * Runs one download of a new program version: run() starts a downloader, passes its progress and
 * its error on as the action's own signals, turns its finish into downloaded(), and deletes the
 * action after either outcome.
 */
#include "downloadnewprogramversionaction.h"

#include "downloadnewprogramversion.h"

namespace Interactor::Action {

IA_DownloadNewProgramVersion::IA_DownloadNewProgramVersion(const QString &uploadPrefixUrl,
                                                           const QString &version,
                                                           const QString &fileExtension)
    : m_uploadPrefixUrl(uploadPrefixUrl)
    , m_version(version)
    , m_fileExtension(fileExtension)
{
    // The action outlives run(): it deletes itself once the download ends, so it must not be
    // deleted automatically after run().
    setAutoDelete(false);
}

void IA_DownloadNewProgramVersion::run()
{
    // Parented to the action, so the downloader goes when the action is deleted.
    auto *downloader = new DownloadNewProgramVersion(m_uploadPrefixUrl, m_version, m_fileExtension, this);
    connect(downloader, &DownloadNewProgramVersion::finished, this, [this](const QString &path) {
        emit downloaded(path);
        deleteLater();
    });
    connect(downloader, &DownloadNewProgramVersion::error, this, &IA_DownloadNewProgramVersion::error);
    connect(downloader, &DownloadNewProgramVersion::error, this, &QObject::deleteLater);
    connect(downloader, &DownloadNewProgramVersion::update, this, &IA_DownloadNewProgramVersion::update);
    downloader->download();
}

} // namespace Interactor::Action
