#include "destinationfile.h"

#include "applog.h"
#include "configpath.h"
#include "debugmessagehandler.h"

#include <QCoreApplication>
#include <QDateTime>

DestinationFile::DestinationFile()
    : m_lock(std::make_unique<QMutex>())
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
    const QString name = QStringLiteral("%1/%2_%3.log")
                             .arg(ConfigPath().logsPath(), QCoreApplication::applicationName(), stamp);
    m_file = std::make_unique<QFile>(name);
    m_file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    m_stream = std::make_unique<QTextStream>(m_file.get());
    cleanLogFiles(kKeptFiles);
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
