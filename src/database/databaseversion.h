#pragma once

#include <QString>

namespace DatabaseUpdater {

// A database file's schema version: the first row of its table "version".
struct DatabaseVersion
{
    int majorVersion = 0;
    int minorVersion = 0;
    QString description = QStringLiteral("default");

    // The version this program creates and accepts as current.
    static DatabaseVersion current() { return {4, 7, QStringLiteral("KOV")}; }

    // Whether the numbers lie beyond what this program knows: such a file was
    // written by a later release and no migration may touch it.
    bool isNewerThanCurrent() const
    {
        const DatabaseVersion known = current();
        return majorVersion > known.majorVersion
            || (majorVersion == known.majorVersion && minorVersion > known.minorVersion);
    }

    QString toString() const
    {
        return QStringLiteral("(%1, %2, \"%3\")").arg(majorVersion).arg(minorVersion).arg(description);
    }

    friend bool operator==(const DatabaseVersion &left, const DatabaseVersion &right)
    {
        return left.majorVersion == right.majorVersion && left.minorVersion == right.minorVersion
            && left.description == right.description;
    }
    friend bool operator!=(const DatabaseVersion &left, const DatabaseVersion &right)
    {
        return !(left == right);
    }
};

} // namespace DatabaseUpdater
