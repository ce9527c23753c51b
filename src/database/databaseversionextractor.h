#pragma once

#include "databaseversion.h"

#include <QObject>
#include <QString>

namespace DatabaseUpdater {

// Reads the version row of a database file through a short-lived connection
// of its own, at construction. The connection name is fixed, so only one
// extractor may exist at a time.
class DatabaseVersionExtractor : public QObject
{
    Q_OBJECT

public:
    explicit DatabaseVersionExtractor(const QString &databasePath);
    ~DatabaseVersionExtractor() override;

    bool connectionSuccessfully() const { return m_connectionSucceeded; }
    bool extractSuccessfully() const { return m_extractionSucceeded; }
    // The file exists but could not be read for a reason that says nothing
    // about its content (another process holds a lock, an I/O or permission
    // error). Such a file must not be taken for an outdated one.
    bool accessFailed() const { return m_accessFailed; }

    int majorVersion() const { return m_version.majorVersion; }
    int minorVersion() const { return m_version.minorVersion; }
    QString description() const { return m_version.description; }
    DatabaseVersion version() const { return m_version; }

    static const QString connectionName;

private:
    bool connect(const QString &databasePath);
    bool extract();
    void disconnect();

    bool m_extractionSucceeded = false;
    bool m_connectionSucceeded = false;
    bool m_accessFailed = false;
    DatabaseVersion m_version;
};

} // namespace DatabaseUpdater
