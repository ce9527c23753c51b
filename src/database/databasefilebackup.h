#pragma once

#include <QDateTime>
#include <QString>

// Moves a database file that cannot be used (a failed migration, a version
// no plug-in takes) out of the way instead of deleting it, so that a new file
// can be created in its place while the user's data stays recoverable.
// SQLite's companion files (rollback journal, write-ahead log and its index)
// travel with it under the matching names: a hot journal left behind would
// otherwise be replayed into the new file.
class DatabaseFileBackup
{
public:
    struct Result
    {
        bool moved = false;
        // Where the file now lives; empty when nothing was moved.
        QString backupPath;
        QString errorString;
    };

    // "<path>.<yyyyMMdd-HHmmss>.backup", with a counter when that name is taken.
    // A path without a file is not an error: nothing is moved.
    static Result moveAside(const QString &databasePath,
                            const QDateTime &when = QDateTime::currentDateTime());
};
