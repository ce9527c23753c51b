/*
 * Fetches a new program package from the site of the version page into the updates folder and
 * accepts it only if it matches the published SHA-256. download() builds the name and URL from
 * settings, checks them, and fetches "<url>.sha256" first. onChecksumFinished() stores the hash
 * and calls start(), which opens a partial file and asks for the rest with a Range header.
 * onMetaDataChanged() decides from the status whether the body is written, onReadyRead() appends
 * it and onFinished() checks and commits. Every failure passes through fail(), which aborts, keeps
 * or discards the part and reports.
 */
#include "downloadnewprogramversion.h"

#include "configpath.h"
#include "packagechecksum.h"
#include "partialdownloadfile.h"
#include "productapplicationsettings.h"
#include "updatesfolder.h"
#include "updateslog.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

#include <cmath>

namespace {

// Appended to the package URL to name its checksum file, so .../pkg.exe gives .../pkg.exe.sha256.
const QString kChecksumSuffix = QStringLiteral(".sha256");

// For messages only; quotes inside the path are not escaped.
QString quoted(const QString &path)
{
    return u'"' + path + u'"';
}

// Content-Range of a partial answer: "bytes <first>-<last>/<size>"; -1 when unreadable.
qint64 rangeStart(const QByteArray &contentRange)
{
    static const QRegularExpression pattern(QStringLiteral("^bytes (\\d+)-\\d+/(\\d+|\\*)$"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(contentRange.trimmed()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// Failures of the connection itself: what arrived before them is worth keeping.
bool isInterruption(QNetworkReply::NetworkError error)
{
    // Rests on the order of QNetworkReply::NetworkError: codes below the proxy errors are
    // connection failures such as refused, closed or timed out. HTTP errors such as 404 lie above
    // them, so their part is discarded.
    return error != QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError;
}

} // namespace

DownloadNewProgramVersion::DownloadNewProgramVersion(const QString &prefix, const QString &version,
                                                     const QString &extension, QObject *parent)
    : NetApiBase(parent)
    , m_version(version)
    , m_extension(extension)
    , m_prefix(prefix)
{ }

// Each reply is disconnected before its abort, so the finished signal the abort emits cannot reach
// onFinished() on an object being destroyed. The checksum reply is deleted at once, the package
// reply through shutdownNetworkReply().
DownloadNewProgramVersion::~DownloadNewProgramVersion()
{
    if (m_checksumReply) {
        m_checksumReply->disconnect(this);
        m_checksumReply->abort();
        delete m_checksumReply.data();
    }
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    shutdownNetworkReply();
    // Going away mid-transfer is an interruption: the next download goes on.
    shutdownSaveFile();
}

void DownloadNewProgramVersion::download()
{
    const QString fileNameTemplate =
        ProductApplicationSettings::instance()
            ->pValueP(ProductApplicationSettings::VersionCheckUpdateFileName, QVariant())
            .toString();
    qCDebug(lcUpdates) << Q_FUNC_INFO << "Destination file name (Settings): " << fileNameTemplate;
    // Both settings are needed to build a name; without them nothing is fetched.
    if (fileNameTemplate.isEmpty() || m_prefix.isEmpty()) {
        fail(2, QStringLiteral("Destination is empty"), PartialData::Keep);
        return;
    }

    const QString fileName = UpdatesFolder::packageFileName(fileNameTemplate, m_version, m_extension);
    // The version comes from a web page: it must not lead out of the folder.
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\') || fileName == u'.'
        || fileName == QStringLiteral("..")) {
        fail(2, QStringLiteral("Unusable file name: %1").arg(quoted(fileName)), PartialData::Keep);
        return;
    }

    const QUrl pageUrl(ProductApplicationSettings::instance()
                           ->pValueP(ProductApplicationSettings::VersionCheckPageLink, QVariant())
                           .toString(),
                       QUrl::TolerantMode);
    setUrl(pageUrl.resolved(QUrl(m_prefix + fileName, QUrl::TolerantMode)));
    qCDebug(lcUpdates) << Q_FUNC_INFO << "file link: " << m_url.toString();
    if (!isOnVersionPageSite(m_url)) {
        fail(1, QStringLiteral("Url is not on the site of the version page: %1").arg(m_url.toString()),
             PartialData::Keep);
        return;
    }

    const QString folder = ConfigPath().updatesPath();
    qCDebug(lcUpdates) << Q_FUNC_INFO << "Destination file path: " << folder;
    m_destinationFile = QDir(folder).filePath(fileName);
    qCDebug(lcUpdates) << Q_FUNC_INFO << "Destination full file name: " << m_destinationFile;

    // Only checked packages ever get this name, so one found here was checked
    // when it arrived.
    if (QFileInfo::exists(m_destinationFile)) {
        qCDebug(lcUpdates) << Q_FUNC_INFO << "Destination file exists: " << m_destinationFile;
        emit finished(m_destinationFile);
        return;
    }

    // Returns what could not be removed; leftovers only cost a warning, and the download goes on.
    const QStringList leftOver = UpdatesFolder::removeOtherPackages(folder, fileNameTemplate, fileName);
    qCDebug(lcUpdates) << Q_FUNC_INFO << "Remove path " << folder << ": "
                       << (leftOver.isEmpty() ? "true" : "false");
    if (!leftOver.isEmpty())
        qCWarning(lcUpdates) << Q_FUNC_INFO << "older packages could not be removed:" << leftOver;
    // Only checks; a missing folder ends the download with code 2.
    const bool folderReady = QFileInfo(folder).isDir();
    qCDebug(lcUpdates) << Q_FUNC_INFO << "Make dir " << folder << ": " << (folderReady ? "true" : "false");
    if (!folderReady) {
        fail(2, QStringLiteral("Error: make dir: %1").arg(folder), PartialData::Keep);
        return;
    }

    // Set before any transfer, so a part left under an earlier name is carried over (see
    // setDestination()).
    setDestination(QUrl::fromLocalFile(m_destinationFile));
    // Running from here on, so a stop during the checksum fetch aborts that reply.
    if (!m_running) {
        m_running = true;
        emit runningChanged();
    }
    fetchChecksum();
}

bool DownloadNewProgramVersion::isOnVersionPageSite(const QUrl &url) const
{
    const QUrl page(ProductApplicationSettings::instance()
                        ->pValueP(ProductApplicationSettings::VersionCheckPageLink, QVariant())
                        .toString(),
                    QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QStringLiteral("https") || scheme == QStringLiteral("http"))
        && scheme == page.scheme().toLower() && url.host().compare(page.host(), Qt::CaseInsensitive) == 0
        && url.port(scheme == QStringLiteral("https") ? 443 : 80)
        == page.port(scheme == QStringLiteral("https") ? 443 : 80);
}

void DownloadNewProgramVersion::fetchChecksum()
{
    // The checksum file is the package URL plus the suffix; redirects are not followed for it
    // either.
    QNetworkRequest request(QUrl(m_url.toString() + kChecksumSuffix));
    request.setTransferTimeout(transferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_checksumReply = netManager()->get(request);
    connect(m_checksumReply.data(), &QNetworkReply::finished, this,
            &DownloadNewProgramVersion::onChecksumFinished);
}

void DownloadNewProgramVersion::onChecksumFinished()
{
    // Cleared first, so stop() or the destructor no longer touch a reply that is already
    // finishing; it is deleted later because this runs inside its own signal.
    QNetworkReply *reply = m_checksumReply;
    m_checksumReply.clear();
    if (!reply)
        return;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        fail(3, QStringLiteral("The checksum of the package is not available: %1").arg(reply->errorString()),
             PartialData::Keep);
        return;
    }
    const QByteArray sha256 = PackageChecksum::parseSha256(reply->readAll());
    if (sha256.isEmpty()) {
        fail(3, QStringLiteral("The checksum of the package is unreadable"), PartialData::Keep);
        return;
    }
    // From here on onFinished() refuses any package whose hash differs.
    setExpectedSha256(sha256);
    start(m_url);
}

// Preconditions are checked before anything is opened; each failure here keeps whatever part
// exists.
void DownloadNewProgramVersion::start(QUrl url)
{
    if (url.isEmpty()) {
        fail(1, QStringLiteral("Url is empty"), PartialData::Keep);
        return;
    }
    if (m_destination.isEmpty()) {
        fail(2, QStringLiteral("Destination is empty"), PartialData::Keep);
        return;
    }
    setUrl(url);
    const QString path = destinationPath();
    if (QFileInfo::exists(path) && !m_overwrite) {
        fail(2, QStringLiteral("Overwriting not allowed for destination file ") + quoted(path),
             PartialData::Keep);
        return;
    }

    // Closes a part still open from an earlier attempt, keeping its bytes, before the same path is
    // opened again.
    releasePartial(PartialData::Keep);
    m_partial = std::make_unique<PartialDownloadFile>(path);
    if (!m_partial->open()) {
        fail(2, m_partial->errorString(), PartialData::Keep);
        return;
    }

    shutdownNetworkReply();
    QNetworkRequest request(m_url);
    request.setTransferTimeout(transferTimeoutMs);
    // Redirects are this object's to judge.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // A part holding 4096 bytes sends "Range: bytes=4096-"; an empty part asks for the whole
    // package.
    m_askedForRange = m_partial->size() > 0;
    if (m_askedForRange)
        request.setRawHeader("Range", "bytes=" + QByteArray::number(m_partial->size()) + '-');
    // Stays -1 until onMetaDataChanged() accepts the answer, so nothing is written before the
    // status is known.
    m_bodyOffset = -1;
    m_reply = netManager()->get(request);
    connect(m_reply.data(), &QNetworkReply::readyRead, this, &DownloadNewProgramVersion::onReadyRead);
    connect(m_reply.data(), &QNetworkReply::downloadProgress, this,
            &DownloadNewProgramVersion::onDownloadProgress);
    connect(m_reply.data(), &QNetworkReply::finished, this, &DownloadNewProgramVersion::onFinished);
    connect(m_reply.data(), &QNetworkReply::metaDataChanged, this,
            &DownloadNewProgramVersion::onMetaDataChanged);

    if (m_progress != 0.0) {
        m_progress = 0.0;
        emit progressChanged();
    }
    if (!m_running) {
        m_running = true;
        emit runningChanged();
    }
    emit started();
}

void DownloadNewProgramVersion::start()
{
    start(m_url);
}

void DownloadNewProgramVersion::stop()
{
    setRunning(false);
}

// Decides once per answer: as soon as m_bodyOffset is set, later calls return at once.
void DownloadNewProgramVersion::onMetaDataChanged()
{
    if (!m_reply || !m_partial || m_bodyOffset >= 0)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 206 && m_askedForRange) {
        const qint64 resumedAt = rangeStart(m_reply->rawHeader("Content-Range"));
        // With 4096 bytes in the part, "bytes 4096-9999/10000" is accepted and writing goes on at
        // 4096; "bytes 0-9999/10000" does not fit.
        if (resumedAt == m_partial->size()) {
            m_bodyOffset = resumedAt;
            return;
        }
        // The server resumed somewhere else: ask once more for the whole package.
        qCWarning(lcUpdates) << Q_FUNC_INFO << "the server resumed at" << resumedAt << "instead of"
                             << m_partial->size();
        // Only one fresh start per download: a second misplaced resume ends it and drops the part.
        if (m_restartedWholly) {
            fail(3, QStringLiteral("The server does not resume the package where it broke off"),
                 PartialData::Discard);
            return;
        }
        m_restartedWholly = true;
        m_partial->discard();
        // Queued, so the restart runs after the current reply's signal has returned; a stop in
        // between cancels it through the m_running check.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_running)
                    start(m_url);
            },
            Qt::QueuedConnection);
        shutdownNetworkReply();
        return;
    }
    // Other statuses, such as 3xx, 404 or 416, leave m_bodyOffset at -1 and are handled by
    // onFinished().
    if (status == 200) {
        // The whole package, whatever was asked: what the part held is not needed.
        if (m_partial->size() > 0 && !m_partial->restart()) {
            fail(2, QStringLiteral("Error while writing ") + quoted(destinationPath()), PartialData::Discard);
            return;
        }
        m_bodyOffset = 0;
    }
}

void DownloadNewProgramVersion::onReadyRead()
{
    if (!m_reply || !m_partial)
        return;
    // readyRead can arrive before metaDataChanged has been handled, so the answer is judged here
    // first. That call may shut the reply down for a restart, hence the second check.
    onMetaDataChanged();
    if (!m_reply)
        return;
    const QByteArray data = m_reply->readAll();
    // Bodies of error or redirect answers are not the package.
    if (m_bodyOffset < 0 || data.isEmpty())
        return;
    // A failed write ends the download and discards the part.
    if (!m_partial->write(data))
        fail(2, QStringLiteral("Error while writing ") + quoted(destinationPath()), PartialData::Discard);
}

void DownloadNewProgramVersion::onDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    if (!m_running)
        return;
    // The figures describe the whole package, also when this answer is its rest.
    const qint64 offset = qMax<qint64>(m_bodyOffset, 0);
    // Resumed at 4096 with 1000 of 5904 bytes received gives 5096 of 10000: update(5, 10) and
    // progress 0.5096. An unknown size of -1 stays -1, so update() gets 0 as total through integer
    // division and progress is left as is.
    const qint64 received = offset + bytesReceived;
    const qint64 total = bytesTotal < 0 ? bytesTotal : offset + bytesTotal;
    emit update(int(received / 1000), int(total / 1000));
    // Without an announced size there is no fraction to tell.
    if (total > 0)
        setProgress(double(received) / double(total));
}

// Order matters: errors first, then redirects, then the last bytes, the hash and the commit; the
// part is put in place only after all of them pass.
void DownloadNewProgramVersion::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply) {
        fail(3, QStringLiteral("Network reply was deleted"), PartialData::Discard);
        return;
    }
    // A stop before the end leads neither to a restart nor to kept bytes.
    const bool stopped = !m_running;
    if (reply->error() != QNetworkReply::NoError) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // For example, the part is as long as the package or longer; this shares the single fresh
        // start with onMetaDataChanged().
        if (status == 416 && m_askedForRange && !m_restartedWholly && !stopped) {
            // What the part holds does not fit the package: start it again.
            m_restartedWholly = true;
            shutdownNetworkReply();
            releasePartial(PartialData::Discard);
            start(m_url);
            return;
        }
        // Only an interruption while running keeps the bytes for a later resume.
        const bool keep = !stopped && isInterruption(reply->error());
        fail(3, reply->errorString(), keep ? PartialData::Keep : PartialData::Discard);
        return;
    }

    const QVariant redirectTarget = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (redirectTarget.isValid()) {
        // With the manual policy a redirect ends without error and names its target; a relative
        // target is resolved against the current URL.
        const QUrl resolved = m_url.resolved(redirectTarget.toUrl());
        emit redirected(resolved);
        // Following calls start() with the new URL; without m_followRedirects the part is kept and
        // the download fails.
        if (m_followRedirects && !stopped) {
            start(resolved);
            return;
        }
        fail(3, QStringLiteral("Re-directs not allowed"), PartialData::Keep);
        return;
    }

    // Drains bytes that arrived without a readyRead of their own.
    onReadyRead();
    // An m_bodyOffset still at -1 means no answer was accepted as the package.
    if (!m_partial || m_bodyOffset < 0) {
        fail(2, QStringLiteral("Error while writing ") + quoted(destinationPath()), PartialData::Discard);
        return;
    }
    // An empty expected hash skips the comparison.
    if (!m_expectedSha256.isEmpty() && m_partial->sha256() != m_expectedSha256) {
        qCWarning(lcUpdates) << Q_FUNC_INFO << "refused" << m_url.toString()
                             << ": its checksum does not match";
        fail(3, QStringLiteral("The package failed its check: ") + quoted(destinationPath()),
             PartialData::Discard);
        return;
    }
    // commit() is given m_overwrite for putting the part under the final name.
    if (!m_partial->commit(m_overwrite)) {
        qCWarning(lcUpdates) << Q_FUNC_INFO << m_partial->errorString();
        fail(2, QStringLiteral("Error while writing ") + quoted(destinationPath()), PartialData::Discard);
        return;
    }
    // The part is reset and the reply shut down before setRunning(false), so its discard finds no
    // part and it aborts nothing.
    m_partial.reset();
    shutdownNetworkReply();
    setProgress(1.0);
    setRunning(false);
    emit finished(destinationPath());
}

void DownloadNewProgramVersion::fail(int code, const QString &text, PartialData partialData)
{
    // Disconnected before the abort, so the finished signal the abort emits does not re-enter
    // onFinished(). In the calls here, code 1 marks a URL, 2 the destination or a local write, and
    // 3 the network and the checks.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    shutdownNetworkReply();
    releasePartial(partialData);
    qCDebug(lcUpdates) << Q_FUNC_INFO << code << text;
    // error() comes before runningChanged(), so listeners see the cause first.
    emit error(code, text);
    if (m_running) {
        m_running = false;
        emit runningChanged();
    }
}

void DownloadNewProgramVersion::releasePartial(PartialData partialData)
{
    if (!m_partial)
        return;
    // Keep leaves the bytes for a later resume; Discard drops them.
    if (partialData == PartialData::Discard)
        m_partial->discard();
    else
        m_partial->keep();
    m_partial.reset();
}

void DownloadNewProgramVersion::shutdownSaveFile()
{
    releasePartial(PartialData::Keep);
}

void DownloadNewProgramVersion::shutdownNetworkReply()
{
    if (!m_reply)
        return;
    // Disconnected first, so no late signal reaches this object; deleted later because this can
    // run inside the reply's own signal.
    m_reply->disconnect(this);
    m_reply->deleteLater();
    m_reply.clear();
}

QString DownloadNewProgramVersion::destinationPath() const
{
    // A destination that is not a local file falls back to its display string.
    return m_destination.isLocalFile() ? m_destination.toLocalFile()
                                       : m_destination.toDisplayString(QUrl::PreferLocalFile);
}

void DownloadNewProgramVersion::setUrl(const QUrl &url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
}

void DownloadNewProgramVersion::setDestination(const QUrl &destination)
{
    if (m_destination == destination)
        return;
    // Taken from the old destination before it is replaced. The part is renamed only while idle,
    // with no part open and an old part present; a failed rename is ignored.
    const QString oldPart =
        m_destination.isEmpty() ? QString() : PartialDownloadFile::partPath(destinationPath());
    m_destination = destination;
    // What arrived for the old name belongs to the new one.
    if (!m_running && !m_partial && !oldPart.isEmpty() && !m_destination.isEmpty()
        && QFileInfo::exists(oldPart))
        QFile::rename(oldPart, PartialDownloadFile::partPath(destinationPath()));
    emit destinationChanged();
}

void DownloadNewProgramVersion::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    // m_running is set first, so start() emits no runningChanged of its own; a failing start emits
    // it through fail() with m_running false.
    if (running) {
        start(m_url);
        // A start that failed has reported its end already.
        if (m_running)
            emit runningChanged();
        return;
    }
    {
        // A stop is reported as the aborted transfer's error, before runningChanged().
        if (m_checksumReply) {
            // The checksum reply is detached and aborted quietly, then reported as error 3 with
            // its own text.
            QNetworkReply *reply = m_checksumReply;
            m_checksumReply.clear();
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
            emit error(3, reply->errorString());
        }
        if (m_reply && m_reply->isRunning())
            m_reply->abort();
        shutdownNetworkReply();
        // A stop discards the part, so the next start begins from the first byte.
        releasePartial(PartialData::Discard);
    }
    emit runningChanged();
}

void DownloadNewProgramVersion::setProgress(double progress)
{
    // Emits only on a change; NaN compares unequal to everything, so a NaN value is always
    // reported.
    if (m_progress == progress && !std::isnan(m_progress) && !std::isnan(progress))
        return;
    m_progress = progress;
    emit progressChanged();
}

void DownloadNewProgramVersion::setFollowRedirects(bool followRedirects)
{
    if (m_followRedirects == followRedirects)
        return;
    m_followRedirects = followRedirects;
    emit followRedirectsChanged();
}

void DownloadNewProgramVersion::setOverwrite(bool overwrite)
{
    if (m_overwrite == overwrite)
        return;
    m_overwrite = overwrite;
    emit overwriteChanged();
}
