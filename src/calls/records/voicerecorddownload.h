#pragma once

#include "connectionerrors.h"

#include <QObject>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Downloads one recording into its cache file. The body goes into a
// temporary file of its own beside the cache file, which replaces the cache
// file in one step only once the whole body is written: a failed transfer
// leaves no file behind, and two downloads of one recording (two screens, or
// two instances of the program) never write into each other's file; the last
// complete one wins. TLS certificates are verified; the address may carry
// the server's signature and is never logged.
//
// Lives in the thread of its manager; reports exactly one of done() or
// failed(), then does nothing more.
class VoiceRecordDownload : public QObject
{
    Q_OBJECT

public:
    // A transfer that moves no byte for this long is given up.
    static constexpr int kStallTimeoutMs = 30000;

    VoiceRecordDownload(const QString &path, QObject *parent = nullptr);

    void start(QNetworkAccessManager *manager, const QUrl &url);

Q_SIGNALS:
    void done(const QString &path);
    void failed(ConnectionErrors::Type error);

private:
    void writeAvailable();
    void onFinished();
    void fail(ConnectionErrors::Type error);

    QSaveFile m_file;
    QPointer<QNetworkReply> m_reply;
    bool m_ended = false;
};
