#pragma once

#include "databasequeries.h"
#include "databaseupdaterfactory.h"
#include "databaseversion.h"

#include <QString>

class DatabaseUpdaterPluginInterface;

namespace DatabaseUpdater {

class DatabaseVersionExtractor;

// Checks at start-up whether the database file carries the version this
// program creates and migrates an outdated one through a chain of plug-ins.
// Lives for one check on the caller's thread: construction (check and first
// plug-in lookup), at most one update(), destruction (plug-ins unloaded).
//
// update() succeeds only when the file ends at the current version. A file
// written by a later release is refused, and a file that cannot be read for
// reasons outside its content (a lock, an I/O error) is not taken for an
// outdated one: the caller must not discard it.
class DatabaseUpdater
{
public:
    explicit DatabaseUpdater(const QString &databasePath = DatabaseQueries::databasePath(),
                             const QString &pluginFolder = DatabaseUpdaterFactory::defaultFolder());
    ~DatabaseUpdater();
    DatabaseUpdater(const DatabaseUpdater &) = delete;
    DatabaseUpdater &operator=(const DatabaseUpdater &) = delete;

    bool needToUpdate() const { return m_needToUpdate; }
    bool readyToUpdate() const { return m_currentPlugin != nullptr; }
    bool update();

    // The file carries a version beyond the current one; no plug-in is asked.
    bool fileIsNewer() const { return m_fileState == FileState::Newer; }
    // The file exists but could not be read (lock, I/O, permissions).
    bool fileUnreadable() const { return m_fileState == FileState::Unreadable; }
    // The version read last; the initial (0, 0, "default") when none was.
    DatabaseVersion fileVersion() const { return m_fileVersion; }
    // Why the file cannot be used or migrated; empty while nothing is wrong.
    QString errorString() const { return m_errorString; }

    // More steps than any real chain takes: a guard against plug-ins that
    // lead the file in circles.
    static constexpr int maximumSteps = 64;

private:
    enum class FileState { Missing, Unreadable, Current, Outdated, Newer };

    void initialize();
    bool nextUpdateStep();
    bool needUpdateCheck(const DatabaseVersionExtractor &extractor) const;
    void readFileState();
    void lookUpPlugin();
    bool fail(const QString &errorString);

    QString m_databasePath;
    DatabaseUpdaterFactory m_factory;
    DatabaseUpdaterPluginInterface *m_currentPlugin = nullptr;
    bool m_needToUpdate = false;
    FileState m_fileState = FileState::Missing;
    DatabaseVersion m_fileVersion;
    QString m_errorString;
};

} // namespace DatabaseUpdater
