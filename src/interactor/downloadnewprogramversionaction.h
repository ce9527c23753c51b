#pragma once

#include "actionbase.h"

#include <QString>

namespace Interactor::Action {

// Downloads a reported package into the updates folder. Passes progress on
// and ends with one downloaded() (the saved, checked file) or one error(),
// after which it deletes itself with its downloader; a download still running
// when the action goes is stopped. Runs without the facade.
class IA_DownloadNewProgramVersion : public Base
{
    Q_OBJECT

public:
    // The three values of a version check's newProgramVersionPresented().
    IA_DownloadNewProgramVersion(const QString &uploadPrefixUrl, const QString &version,
                                 const QString &fileExtension);

    void run() override;

Q_SIGNALS:
    void downloaded(const QString &filename);
    void update(int kiloBytesReceived, int kiloBytesTotal);
    void error(int errorCode, QString errorString);

private:
    QString m_uploadPrefixUrl;
    QString m_version;
    QString m_fileExtension;
};

} // namespace Interactor::Action
