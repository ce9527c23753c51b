/*
 * Opens a database file under a fixed connection name, reads the first row of its version table
 * into a DatabaseVersion and removes the connection again, all inside the constructor. The three
 * flags then tell apart a file that could not be opened, a file whose row could not be read, and a
 * file whose failure lies in its surroundings rather than its content.
 */
#include "databaseversionextractor.h"

#include "databaselog.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace DatabaseUpdater {

const QString DatabaseVersionExtractor::connectionName = QStringLiteral("databaseversionextractor");

namespace {
// SQLite's primary result codes that tell of the file's surroundings rather
// than its content: the file may be perfectly current behind them.
bool isAccessFailure(const QSqlError &error)
{
    bool isNumber = false;
    // The native code is SQLite's extended result code, whose low eight bits hold the primary
    // code, so any extended I/O error still lands on case 10. An empty or non-numeric code is
    // never taken for an access failure.
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xff;
    if (!isNumber)
        return false;
    switch (code) {
    case 3: // SQLITE_PERM
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
    case 7: // SQLITE_NOMEM
    case 10: // SQLITE_IOERR
    case 14: // SQLITE_CANTOPEN
    case 15: // SQLITE_PROTOCOL
    case 23: // SQLITE_AUTH
        return true;
    default:
        return false;
    }
}

// A start-up check should not hang on a file that another process keeps locked.
const QString kConnectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000");
} // namespace

DatabaseVersionExtractor::DatabaseVersionExtractor(const QString &databasePath)
{
    // extract() runs only on an open connection, but disconnect() runs either way, so the fixed
    // connection name is free again once the constructor returns.
    if (connect(databasePath))
        m_extractionSucceeded = extract();
    disconnect();
}

DatabaseVersionExtractor::~DatabaseVersionExtractor() = default;

bool DatabaseVersionExtractor::connect(const QString &databasePath)
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    database.setDatabaseName(databasePath);
    database.setConnectOptions(kConnectOptions);
    // Unlike a failed query, a failed open counts as an access failure whatever its code.
    m_connectionSucceeded = database.open();
    if (!m_connectionSucceeded) {
        m_accessFailed = true;
        qCWarning(lcDatabase).noquote()
            << Q_FUNC_INFO << "can't open the database file:" << database.lastError().text();
    }
    return m_connectionSucceeded;
}

bool DatabaseVersionExtractor::extract()
{
    // Passing the text to the constructor executes it at once; the false argument only looks up
    // the connection and never reopens it.
    QSqlQuery query(QStringLiteral("SELECT * FROM version"), QSqlDatabase::database(connectionName, false));
    if (query.lastError().isValid()) {
        m_accessFailed = isAccessFailure(query.lastError());
        qCWarning(lcDatabase).noquote()
            << Q_FUNC_INFO << "can't read the version row:" << query.lastError().text();
        return false;
    }
    // An empty table gives no row and no error, so this returns false while accessFailed() stays
    // false.
    if (!query.next()) {
        if (query.lastError().isValid()) {
            m_accessFailed = isAccessFailure(query.lastError());
            qCWarning(lcDatabase).noquote()
                << Q_FUNC_INFO << "can't read the version row:" << query.lastError().text();
        }
        return false;
    }
    const QSqlRecord row = query.record();
    const int majorColumn = row.indexOf(QStringLiteral("major_id"));
    const int minorColumn = row.indexOf(QStringLiteral("minor_id"));
    const int descriptionColumn = row.indexOf(QStringLiteral("descr_id"));
    // A row that lacks any of the three columns is unreadable content, not an access failure.
    if (majorColumn < 0 || minorColumn < 0 || descriptionColumn < 0)
        return false;
    m_version.majorVersion = query.value(majorColumn).toInt();
    m_version.minorVersion = query.value(minorColumn).toInt();
    m_version.description = query.value(descriptionColumn).toString();
    return true;
}

void DatabaseVersionExtractor::disconnect()
{
    {
        QSqlDatabase database = QSqlDatabase::database(connectionName, false);
        if (database.isOpen())
            database.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace DatabaseUpdater
