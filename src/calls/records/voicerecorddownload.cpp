/*
 * Streams one HTTP GET into a QSaveFile: start() opens the temporary file and sends the request,
 * readyRead chunks are appended as they arrive, and finished either commits the file or fails.
 * fail() and the m_ended flag make every path end in a single done() or failed(). If the file
 * cannot be opened, failed() is emitted inside start(), so the signals must be connected before it
 * is called.
 */
#include "voicerecorddownload.h"

#include "callslog.h"
#include "errorcodes.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

VoiceRecordDownload::VoiceRecordDownload(const QString &path, QObject *parent)
    : QObject(parent)
    , m_file(path)
{
    // Never write into the cache file itself: a reader must only ever find a
    // complete recording there.
    m_file.setDirectWriteFallback(false);
}

void VoiceRecordDownload::start(QNetworkAccessManager *manager, const QUrl &url)
{
    // The cache folder may not exist yet on first use.
    QDir().mkpath(QFileInfo(m_file.fileName()).absolutePath());
    if (!m_file.open(QIODevice::WriteOnly)) {
        qCWarning(lcCalls) << Q_FUNC_INFO << "Failed to open file" << m_file.fileName()
                           << m_file.errorString();
        fail(ConnectionErrors::UnknownError);
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(kStallTimeoutMs);
    m_reply = manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &VoiceRecordDownload::writeAvailable);
    connect(m_reply, &QNetworkReply::finished, this, &VoiceRecordDownload::onFinished);
}

void VoiceRecordDownload::writeAvailable()
{
    if (m_ended || !m_reply)
        return;
    const QByteArray chunk = m_reply->readAll();
    if (m_file.write(chunk) != chunk.size()) {
        // The reply's own error text would quote the signed address.
        qCWarning(lcCalls) << Q_FUNC_INFO << "reply error:" << m_reply->error()
                           << "file error:" << m_file.errorString();
        // Disconnecting first keeps the finished() that abort() emits from reaching onFinished,
        // which could otherwise commit a partial file.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        fail(ConnectionErrors::UnknownError);
    }
}

void VoiceRecordDownload::onFinished()
{
    if (m_ended || !m_reply)
        return;
    QNetworkReply *reply = m_reply;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        // Not the reply's error text: it quotes the signed address.
        qCWarning(lcCalls) << Q_FUNC_INFO << "download failed:" << reply->error() << "HTTP status"
                           << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        fail(JsonRpcApi::checkNoNetworkError(reply->error()) ? ConnectionErrors::NoNetworkError
                                                             : ConnectionErrors::UnknownError);
        return;
    }
    // Drains bytes still buffered in the reply; if that write fails, failed() has already been
    // emitted and m_ended is set.
    writeAvailable();
    if (m_ended)
        return;
    // commit() moves the complete temporary file over the cache file in one step.
    if (!m_file.commit()) {
        qCWarning(lcCalls) << Q_FUNC_INFO << "file error:" << m_file.errorString();
        fail(ConnectionErrors::UnknownError);
        return;
    }
    // Set before emitting, so a slot that calls back in finds the download already ended.
    m_ended = true;
    emit done(m_file.fileName());
}

void VoiceRecordDownload::fail(ConnectionErrors::Type error)
{
    if (m_ended)
        return;
    m_ended = true;
    // Drops the temporary file: nothing half-written is left behind.
    m_file.cancelWriting();
    m_file.commit();
    emit failed(error);
}
