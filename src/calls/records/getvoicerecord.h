#pragma once

#include "connectionerrors.h"
#include "familybases.h"

#include <QString>
#include <QUrl>

class QNetworkAccessManager;

namespace Interactor::Action {

// A call recording as a local file for the player: the cache file when one is
// there, else the recording's address from the web API and a download into
// the cache. Exactly one outcome: voiceRecord() with the file's URL, or
// error(); then the action deletes itself. Several of these for one record
// may run at once; each reports a complete file (see VoiceRecordDownload).
class IA_GetVoiceRecord : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    explicit IA_GetVoiceRecord(const QString &recordId);

Q_SIGNALS:
    void voiceRecord(QUrl url);
    void error(ConnectionErrors::Type error);

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    void download(const QUrl &url, const QString &path);
    void succeed(const QString &path);
    void fail(ConnectionErrors::Type error);

    const QString m_recordId;
    bool m_reported = false;
    bool m_linkArrived = false;
};

} // namespace Interactor::Action
