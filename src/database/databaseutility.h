#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <functional>

// Static helpers around the per-thread named connections. Every thread has
// its own connection name; only the database thread registers and opens one,
// so on any other thread these functions find no connection.
class DatabaseUtility
{
public:
    static const QString schemeFileName;

    // "database_thread_<address of the calling thread's QThread>".
    static QString connectionName();

    static bool connect(const QString &path, bool enableForeignKeys);
    static bool connect(const QString &path, const QString &connectionName, bool enableForeignKeys);

    static QSqlDatabase database();
    static QSqlDatabase database(const QString &connectionName);

    static QSqlQuery query();
    static QSqlQuery query(const QString &connectionName);

    static void close();
    static void close(const QString &connectionName);

    static bool applyInitialScheme();
    static bool applyInitialScheme(const QString &connectionName);

    static bool applyScheme(const QString &fileName);
    static bool applyScheme(const QString &fileName, const QString &connectionName);

    // Commits the connection's open transaction. A commit that fails leaves
    // SQLite's transaction open (a deferred constraint, a busy file), which
    // would swallow every later statement into it: it is rolled back, and a
    // connection that cannot even roll back is closed and opened again.
    static bool commitOrRollBack(QSqlDatabase &database, const char *caller);

    // Runs body in a transaction of its own on this thread's connection:
    // committed when body answers true, rolled back otherwise, so a failure
    // leaves neither a partial change nor an open transaction behind.
    static bool runInTransaction(const char *caller, const std::function<bool()> &body);

    // Creates the database file readable by its owner only, and tightens the
    // permissions of an existing one and of its folder: the file holds
    // passwords in clear.
    static void protectFile(const QString &path);
};
