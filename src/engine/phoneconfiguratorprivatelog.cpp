// The SIP library's log files. The engine picks the file and rotates it; the
// library's threads write the lines through our own log handler, which takes
// a new file only under its lock, so a file is closed here only once no
// thread can write into it any more.
#include "phoneconfiguratorprivate.h"

#include "deviceconfigurator.h"
#include "enginelog.h"
#include "phoneconfigurator.h"
#include "sdk/filteredlogfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <linphone/logging.h>

#include <sys/stat.h>

namespace {

// A file past this size is replaced at the next look.
constexpr qint64 kLogFileLimitBytes = 524288;
constexpr int kLogMonitorIntervalMs = 300000;
// Files kept when logging is switched on with no positive number.
constexpr int kDefaultLogFilesToKeep = 5;
// The library's six levels, debug to fatal. It aborts on any other bit.
constexpr unsigned kLibraryLevels = 0x3F;

qint64 sizeOf(FILE *file)
{
    struct stat status
    {
    };
    return fstat(fileno(file), &status) == 0 ? qint64(status.st_size) : 0;
}

void handToLibrary(FILE *file, int mask)
{
    ZelSdk::useFilteredLogFile(file);
    linphone_logging_service_set_log_level_mask(linphone_logging_service_get(),
                                                unsigned(mask) & kLibraryLevels);
}

} // namespace

PhoneConfiguratorPrivate::~PhoneConfiguratorPrivate()
{
    if (m_logMonitor)
        m_logMonitor->deleteLater();
    if (m_logFile) {
        // The library lets go of the file before it is closed.
        handToLibrary(nullptr, 0);
        fclose(m_logFile);
    }
}

void PhoneConfiguratorPrivate::SetLogging(const QString &folder, int mask, int filesCount)
{
    const int filesToKeep = mask != 0 && filesCount <= 0 ? kDefaultLogFilesToKeep : filesCount;
    if (folder == m_logFolder && mask == m_logMask && filesToKeep == m_logFilesToKeep)
        return;
    SetLoggingInternal(folder, mask, filesToKeep);
    EnableLoggingMonitorInternal(mask > 0);
}

void PhoneConfiguratorPrivate::SetLoggingInternal(QString folder, int mask, int filesCount)
{
    FILE *previous = m_logFile;
    m_logFile = nullptr;
    m_logMask = 0;
    m_logFilesToKeep = 0;
    m_logFolder.clear();
    if (mask != 0 && filesCount > 0) {
        const QString path =
            QStringLiteral("%1/voip_%2.log")
                .arg(folder, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
        // Appending: a second opening within the same second continues that
        // second's file rather than emptying the one still in use.
        if (FILE *file = fopen(QFile::encodeName(path).constData(), "a")) {
            m_logFile = file;
            m_logMask = mask;
            m_logFolder = folder;
            m_logFilesToKeep = filesCount;
        }
    }
    handToLibrary(m_logFile, m_logMask);
    if (previous)
        fclose(previous);
}

void PhoneConfiguratorPrivate::EnableLoggingMonitorInternal(bool on)
{
    if (on && !m_logMonitor) {
        auto *monitor = new QTimer(m_facade);
        monitor->setInterval(kLogMonitorIntervalMs);
        monitor->setSingleShot(false);
        QObject::connect(monitor, &QTimer::timeout, m_facade, [this] { RunLoggingMonitor(); });
        monitor->start();
        m_logMonitor = monitor;
    } else if (!on && m_logMonitor) {
        m_logMonitor->deleteLater();
        m_logMonitor = nullptr;
    }
}

void PhoneConfiguratorPrivate::RunLoggingMonitor()
{
    if (m_logFile && sizeOf(m_logFile) > kLogFileLimitBytes) {
        qCDebug(lcEngine).noquote().nospace()
            << "PhoneConfiguratorPrivate: recreating voip log file, as it exceeds " << kLogFileLimitBytes
            << " bytes";
        SetLoggingInternal(m_logFolder, m_logMask, m_logFilesToKeep);
    }
    RemoveOldLogFiles();
}

void PhoneConfiguratorPrivate::RemoveOldLogFiles()
{
    // Only the folder of an open file: after a failed opening no folder is
    // known, and an empty path would name the working folder.
    if (!m_logFile || m_logFolder.isEmpty())
        return;
    const QFileInfoList files =
        QDir(m_logFolder).entryInfoList({QStringLiteral("voip_*")}, QDir::Files, QDir::Time);
    for (qsizetype index = files.size() - 1; index >= m_logFilesToKeep; --index) {
        const QString path = files.at(index).absoluteFilePath();
        qCDebug(lcEngine).nospace() << "PhoneConfiguratorPrivate: removing voip log file: " << path;
        if (!QFile::remove(path))
            qCWarning(lcEngine).nospace() << "PhoneConfiguratorPrivate: file not deleted " << path;
    }
}

void PhoneConfiguratorPrivate::SetSoundLoggingIfNeed()
{
    LinphoneCore *lc = core(Q_FUNC_INFO);
    if (!lc)
        return;
    if (QCoreApplication::arguments().contains(QStringLiteral("soundlogging"))) {
        qCWarning(lcEngine) << "Enabled sound logging";
        DeviceConfigurator(lc).EnableSoundLogging(true);
    }
}
