#include "destinationfile.h"

#include "applog.h"
#include "configpath.h"
#include "debugmessagehandler.h"

#include <QCoreApplication>
#include <QDateTime>

DestinationFile::DestinationFile()
    : m_lock(std::make_unique<QMutex>())
    , m_stamp(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")))
{
    open(m_part);
}

void DestinationFile::open(int part)
{
    const QString suffix = part > 1 ? QStringLiteral("_%1").arg(part) : QString();
    const QString name =
        QStringLiteral("%1/%2_%3%4.log")
            .arg(ConfigPath().logsPath(), QCoreApplication::applicationName(), m_stamp, suffix);
    // The stream goes before the file it writes to.
    m_stream.reset();
    m_file = std::make_unique<QFile>(name);
    m_file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    m_stream = std::make_unique<QTextStream>(m_file.get());
    cleanLogFiles(kKeptFiles);
}

void DestinationFile::continueWhenFull()
{
    // Every line is flushed as it is written, so the size is what is on disk.
    if (m_file->size() < kMaxFileBytes)
        return;
    open(++m_part);
}

DestinationFile::~DestinationFile()
{
    m_file.reset();
    m_stream.reset();
    m_lock.reset();
}

void DestinationFile::cleanLogFiles(int keep)
{
    const QString filter = QStringLiteral("%1_*").arg(QCoreApplication::applicationName());
    QStringList files = DebugMessageHandler::logFiles({filter});
    for (int i = 0; i < keep && !files.isEmpty(); ++i)
        files.removeFirst();
    for (const QString &path : std::as_const(files)) {
        if (!QFile::remove(path))
            qCWarning(lcApp) << "void DestinationFile::cleanLogFiles(int)"
                             << "file not deleted " << path;
    }
}
