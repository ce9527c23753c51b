/*
 * Classifies the database file once at construction and, when it is outdated, migrates it through
 * a chain of plug-ins. readFileState sorts the file into one of five states and records its
 * version and any error text; lookUpPlugin asks the factory for a plug-in only in the Outdated
 * state. update() runs the current plug-in, classifies the file again and repeats until it reaches
 * the current version. It stops early on a failed step, a removed file, an unchanged or repeated
 * version, or too many steps. Every failure passes through fail(), which stores and logs the
 * reason.
 */
#include "databaseupdater.h"

#include "databaselog.h"
#include "databaseupdaterplugininterface.h"
#include "databaseversionextractor.h"

#include <QFileInfo>
#include <QList>

namespace DatabaseUpdater {

DatabaseUpdater::DatabaseUpdater(const QString &databasePath, const QString &pluginFolder)
    : m_databasePath(databasePath)
    , m_factory(pluginFolder)
{
    // The lookup reads m_fileState and m_fileVersion, so the file state has to be read first.
    initialize();
}

DatabaseUpdater::~DatabaseUpdater() = default;

void DatabaseUpdater::initialize()
{
    readFileState();
    if (m_needToUpdate)
        lookUpPlugin();
}

// A failed connection or access says nothing about the content and never asks for a migration,
// while a file that opens but yields no version is treated as outdated.
bool DatabaseUpdater::needUpdateCheck(const DatabaseVersionExtractor &extractor) const
{
    if (!extractor.connectionSuccessfully() || extractor.accessFailed())
        return false;
    if (!extractor.extractSuccessfully())
        return true;
    return extractor.version() != DatabaseVersion::current();
}

void DatabaseUpdater::readFileState()
{
    // Reset first, so a missing file reports the initial version rather than one left over from an
    // earlier step.
    m_fileVersion = DatabaseVersion();
    if (!QFileInfo::exists(m_databasePath)) {
        m_fileState = FileState::Missing;
        m_needToUpdate = false;
        return;
    }
    const DatabaseVersionExtractor extractor(m_databasePath);
    m_needToUpdate = needUpdateCheck(extractor);
    m_fileVersion = extractor.version();
    // Unreadable is tested first because m_needToUpdate is also false for it and it would
    // otherwise fall into Current. Newer needs a version that was actually read, so a failed
    // extraction falls into Outdated.
    if (!extractor.connectionSuccessfully() || extractor.accessFailed()) {
        m_fileState = FileState::Unreadable;
        m_errorString = QStringLiteral("The database file cannot be read");
    } else if (!m_needToUpdate) {
        m_fileState = FileState::Current;
    } else if (extractor.extractSuccessfully() && m_fileVersion.isNewerThanCurrent()) {
        m_fileState = FileState::Newer;
        m_errorString = QStringLiteral("The database file has version %1, newer than this program knows")
                            .arg(m_fileVersion.toString());
    } else {
        m_fileState = FileState::Outdated;
    }
}

void DatabaseUpdater::lookUpPlugin()
{
    // For Newer and Unreadable the error text from readFileState is kept and no plug-in is asked.
    if (m_fileState != FileState::Outdated)
        return;
    m_currentPlugin = m_factory.findExporter(m_fileVersion.majorVersion, m_fileVersion.minorVersion,
                                             m_fileVersion.description);
    if (!m_currentPlugin)
        m_errorString =
            QStringLiteral("No updater takes the database file at version %1").arg(m_fileVersion.toString());
}

// A false result covers both success (Current) and failure, so the caller must look at m_fileState
// to tell them apart.
bool DatabaseUpdater::nextUpdateStep()
{
    readFileState();
    if (m_fileState != FileState::Outdated)
        return false;
    lookUpPlugin();
    return m_currentPlugin != nullptr;
}

bool DatabaseUpdater::update()
{
    // An error from the start-up check, such as a newer or unreadable file, takes priority over
    // the generic message.
    if (!m_currentPlugin) {
        if (m_errorString.isEmpty())
            m_errorString = QStringLiteral("The database file needs no update");
        return false;
    }
    // Each version may be left only once: a plug-in that keeps the version
    // or leads back to an earlier one would otherwise repeat for ever.
    QList<DatabaseVersion> visited {m_fileVersion};
    // With maximumSteps at 64, a chain that is still outdated after the 64th successful step ends
    // in the final fail() below.
    for (int step = 1; step <= maximumSteps; ++step) {
        const DatabaseVersion source = m_fileVersion;
        qCInfo(lcDatabase).noquote() << Q_FUNC_INFO << "migrating the database file from"
                                     << source.toString();
        if (!m_currentPlugin->updateDatabase(m_databasePath))
            return fail(QStringLiteral("The migration from version %1 failed").arg(source.toString()));
        // Here m_fileVersion already holds the version after this step, because nextUpdateStep
        // reread the file.
        if (!nextUpdateStep()) {
            switch (m_fileState) {
            case FileState::Current:
                qCInfo(lcDatabase).noquote()
                    << Q_FUNC_INFO << "the database file is now at version" << m_fileVersion.toString();
                return true;
            case FileState::Missing:
                return fail(QStringLiteral("The migration from version %1 removed the database file")
                                .arg(source.toString()));
            case FileState::Outdated:
                // Below the target with no plug-in to go on: the file is
                // still unusable, so this is no success.
                break;
            case FileState::Unreadable:
            case FileState::Newer:
                break;
            }
            return fail(m_errorString);
        }
        // A new version is required even though a plug-in was found for the one read again.
        if (m_fileVersion == source)
            return fail(QStringLiteral("The migration from version %1 left the version unchanged")
                            .arg(source.toString()));
        if (visited.contains(m_fileVersion))
            return fail(QStringLiteral("The migration from version %1 led back to version %2")
                            .arg(source.toString(), m_fileVersion.toString()));
        visited.append(m_fileVersion);
    }
    return fail(QStringLiteral("The migration took more than %1 steps").arg(maximumSteps));
}

// Always returns false, so a failing path can return its call directly.
bool DatabaseUpdater::fail(const QString &errorString)
{
    m_errorString = errorString;
    qCWarning(lcDatabase).noquote() << Q_FUNC_INFO << errorString;
    return false;
}

} // namespace DatabaseUpdater
