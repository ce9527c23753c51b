/*
 * Resolves a recording to a local file in stages: the cache path, then a link request, then a
 * download into that path. succeed() and fail() are the only exits. Each is guarded by m_reported,
 * so the first outcome wins and later signals are ignored, and each schedules the action's
 * deletion.
 */
#include "getvoicerecord.h"

#include "callslog.h"
#include "connectionerrormapping.h"
#include "send.h"
#include "voicerecorddownload.h"
#include "voicerecordfile.h"
#include "voicerecordrequests.h"

#include <QFileInfo>
#include <QNetworkAccessManager>

namespace Interactor::Action {

IA_GetVoiceRecord::IA_GetVoiceRecord(const QString &recordId)
    : m_recordId(recordId)
{
    setAutoDelete(false);
}

void IA_GetVoiceRecord::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    const QString path = VoiceRecordFile::pathFor(m_recordId);
    // No cache path for the record is reported as an unknown error before any request.
    if (path.isEmpty()) {
        qCWarning(lcCalls) << Q_FUNC_INFO << "a call without a recording has nothing to play";
        fail(ConnectionErrors::UnknownError);
        return;
    }
    // A cached file is reported without any network call.
    if (QFileInfo::exists(path)) {
        succeed(path);
        return;
    }
    const QPointer<GetVoiceRecordItemReply> reply = send<GetVoiceRecordItem>(&api, m_recordId);
    // send() may give no reply, which is reported at once.
    if (!reply) {
        fail(ConnectionErrors::UnknownError);
        return;
    }
    connect(reply, &GetVoiceRecordItemReply::finished, this, [this, path](const QUrl &url) {
        // Set before the reply goes away, so the destroyed handler below does not report a
        // failure.
        m_linkArrived = true;
        download(url, path);
    });
    connect(reply, &ReplyBase::error, this,
            [this](int code, const QString &) { fail(connectionErrorOf(code)); });
    connect(reply, &ReplyBase::networkNotAccessible, this,
            [this] { fail(ConnectionErrors::NoNetworkError); });
    // A reply that ends without a link or an error still ends the action with an error; if an
    // outcome was already reported, this does nothing.
    connect(reply, &QObject::destroyed, this, [this] {
        if (!m_linkArrived)
            fail(ConnectionErrors::UnknownError);
    });
}

void IA_GetVoiceRecord::download(const QUrl &url, const QString &path)
{
    // An outcome may already be out, for instance an error reported before the link, so no
    // download starts.
    if (m_reported)
        return;
    // The manager and the download are both children of the action, so they go with it when
    // deleteLater runs.
    auto *manager = new QNetworkAccessManager(this);
    auto *transfer = new VoiceRecordDownload(path, this);
    connect(transfer, &VoiceRecordDownload::done, this, &IA_GetVoiceRecord::succeed);
    connect(transfer, &VoiceRecordDownload::failed, this, &IA_GetVoiceRecord::fail);
    transfer->start(manager, url);
}

void IA_GetVoiceRecord::succeed(const QString &path)
{
    if (m_reported)
        return;
    // Set before emitting, so a slot that re-enters cannot report a second time.
    m_reported = true;
    emit voiceRecord(QUrl::fromLocalFile(path));
    deleteLater();
}

void IA_GetVoiceRecord::fail(ConnectionErrors::Type error)
{
    if (m_reported)
        return;
    m_reported = true;
    emit this->error(error);
    deleteLater();
}

} // namespace Interactor::Action
