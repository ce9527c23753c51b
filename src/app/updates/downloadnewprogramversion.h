#pragma once

#include "netapibase.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class PartialDownloadFile;
class QNetworkReply;

// Downloads one published update package into the "updates" folder of the
// configuration folder and hands it over only once it is complete and checked.
//
// download() names the package from the product setting
// VersionCheckUpdateFileName and the version, takes it only from the site of
// the version page (VersionCheckPageLink), and first fetches the package's
// SHA-256 published beside it ("<package>.sha256"); a package whose bytes do
// not match is refused. A download that breaks off keeps what arrived, and the
// next download of the same package asks only for the rest.
//
// Lives on the interactor worker thread with the shared network manager. Each
// download() ends with exactly one finished() or error(); error codes: 1 the
// address, 2 the destination or the file system, 3 the network or the
// package's check.
class DownloadNewProgramVersion : public NetApiBase
{
    Q_OBJECT

public:
    DownloadNewProgramVersion(const QString &prefix, const QString &version, const QString &extension,
                              QObject *parent = nullptr);
    ~DownloadNewProgramVersion() override;

    void download();

    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url);
    QUrl destination() const { return m_destination; }
    void setDestination(const QUrl &destination);
    bool running() const { return m_running; }
    void setRunning(bool running);
    double progress() const { return m_progress; }
    void setProgress(double progress);
    bool followRedirects() const { return m_followRedirects; }
    void setFollowRedirects(bool followRedirects);
    bool overwrite() const { return m_overwrite; }
    void setOverwrite(bool overwrite);

    // The lower-case hexadecimal SHA-256 a download must have to be kept;
    // download() sets it from the published checksum, empty checks nothing.
    QByteArray expectedSha256() const { return m_expectedSha256; }
    void setExpectedSha256(const QByteArray &sha256) { m_expectedSha256 = sha256.toLower(); }

    // Lets go of the current reply: no more of its signals reach this object.
    void shutdownNetworkReply();
    // Lets go of the file the download writes: what has arrived stays in its
    // part beside the destination for the next download to go on with, and
    // the destination never gets a partial package. A transfer still running
    // then ends with error 2.
    void shutdownSaveFile();

    // Requests give up after this long without a byte moving.
    static constexpr int transferTimeoutMs = 60000;

Q_SIGNALS:
    void urlChanged();
    void runningChanged();
    void progressChanged();
    void destinationChanged();
    void followRedirectsChanged();
    void overwriteChanged();
    void started();
    void finished(QString filename);
    void redirected(QUrl redirectUrl);
    void update(int kiloBytesReceived, int kiloBytesTotal);
    void error(int errorCode, QString errorString);

public Q_SLOTS:
    void start(QUrl url);
    void start();
    void stop();

private Q_SLOTS:
    void onReadyRead();
    void onFinished();
    void onDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);

private:
    enum class PartialData { Keep, Discard };

    void onMetaDataChanged();
    void fetchChecksum();
    void onChecksumFinished();
    // Ends the download with one error: the reply let go, the part kept or not.
    void fail(int code, const QString &text, PartialData partialData);
    void releasePartial(PartialData partialData);
    QString destinationPath() const;
    bool isOnVersionPageSite(const QUrl &url) const;

    QString m_version;
    QString m_extension;
    QString m_destinationFile;
    QString m_prefix;
    QUrl m_url;
    bool m_running = false;
    double m_progress = 0.0;
    QUrl m_destination;
    bool m_followRedirects = false;
    bool m_overwrite = false;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<PartialDownloadFile> m_partial;

    QPointer<QNetworkReply> m_checksumReply;
    QByteArray m_expectedSha256;
    // Where the current reply's body goes in the package; -1 until its
    // headers have said whether it writes at all.
    qint64 m_bodyOffset = -1;
    bool m_askedForRange = false;
    bool m_restartedWholly = false;
};
