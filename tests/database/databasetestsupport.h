/*
 * Each InspectionConnection registers its own SQLite connection in Qt's named-connection registry
 * as "inspection_<n>", with n drawn from a process-wide atomic counter, so several can exist
 * beside the connections of the code under test. Every query fetches the handle by name without
 * opening it again, and the destructor closes and unregisters the connection.
 */
#pragma once

// Helpers shared by the database tests: a second, independent connection to
// a database file, for inspecting what the code under test wrote.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <atomic>

class InspectionConnection
{
public:
    explicit InspectionConnection(const QString &path)
        : m_name(QStringLiteral("inspection_%1").arg(nextId()))
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(path);
        // The result is not kept; isOpen() tells the caller whether the file could be opened.
        database.open();
    }
    ~InspectionConnection()
    {
        {
            QSqlDatabase database = QSqlDatabase::database(m_name, false);
            database.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    // A copy would share the name, and both destructors would remove the same connection.
    InspectionConnection(const InspectionConnection &) = delete;
    InspectionConnection &operator=(const InspectionConnection &) = delete;

    bool isOpen() const { return QSqlDatabase::database(m_name, false).isOpen(); }

    // The first column of the first row, or an invalid value.
    QVariant scalar(const QString &statement, const QVariantList &values = {}) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        query.prepare(statement);
        for (const QVariant &value : values)
            query.addBindValue(value);
        // A failed statement and an empty result both give an invalid QVariant, so count() reports
        // 0 for either.
        if (!query.exec() || !query.next())
            return {};
        return query.value(0);
    }

    int count(const QString &table) const
    {
        // The table name is spliced in with arg because identifiers cannot be bound as values.
        return scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt();
    }

    bool exec(const QString &statement, const QVariantList &values = {}) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        query.prepare(statement);
        for (const QVariant &value : values)
            query.addBindValue(value);
        return query.exec();
    }

    QList<QVariantList> rows(const QString &statement) const
    {
        QList<QVariantList> result;
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        if (!query.exec(statement))
            return result;
        while (query.next()) {
            QVariantList row;
            for (int column = 0; column < query.record().count(); ++column)
                row.append(query.value(column));
            result.append(row);
        }
        return result;
    }

private:
    static int nextId()
    {
        // Incremented before it is returned, so the first name is "inspection_1".
        static std::atomic<int> id {0};
        return ++id;
    }

    QString m_name;
};
