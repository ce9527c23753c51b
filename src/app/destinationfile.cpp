#include "destinationfile.h"

#include "applog.h"
#include "configpath.h"
#include "debugmessagehandler.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

DestinationFile::DestinationFile(qint64 maxFileBytes)
    : m_lock(std::make_unique<QMutex>())
    , m_stamp(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")))
    , m_maxFileBytes(maxFileBytes)
{
    open(m_part);
}

QString DestinationFile::partFileName(int part) const
{
    const QString suffix = part > 1 ? QStringLiteral("_%1").arg(part) : QString();
    return QStringLiteral("%1_%2%3.log").arg(QCoreApplication::applicationName(), m_stamp, suffix);
}

void DestinationFile::open(int part)
{
    const QString name = ConfigPath().logsPath() + u'/' + partFileName(part);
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
    if (m_file->size() < m_maxFileBytes)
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
    // Files written within one tick of the clock may come in any order, so
    // the two that must stay are looked for by name, not by age.
    const QStringList ownNames {partFileName(1), partFileName(m_part)};
    const qsizetype own = files.removeIf(
        [&ownNames](const QString &path) { return ownNames.contains(QFileInfo(path).fileName()); });
    for (qsizetype i = own; i < keep && !files.isEmpty(); ++i)
        files.removeFirst();
    for (const QString &path : std::as_const(files)) {
        if (!QFile::remove(path))
            qCWarning(lcApp) << "void DestinationFile::cleanLogFiles(int)"
                             << "file not deleted " << path;
    }
}
