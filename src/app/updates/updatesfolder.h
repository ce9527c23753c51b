#pragma once

#include <QString>
#include <QStringList>

// The folder that holds the downloaded update packages. It may be shared with
// the user's own files (with an empty configuration folder name it is
// ~/updates), so only files named like our packages are ever removed.
class UpdatesFolder
{
public:
    // Whether fileName is a package name of the template ("ZelPbx-%1.deb": the
    // version at %1, other place-markers free), or the part of one in progress.
    static bool isPackageFile(const QString &fileName, const QString &fileNameTemplate);

    // Removes from folder every package file of the template except keep and
    // keep's part; answers the names that could not be removed.
    static QStringList removeOtherPackages(const QString &folder, const QString &fileNameTemplate,
                                           const QString &keep);

    // The template filled with version, then extension where a place-marker is
    // left for it.
    static QString packageFileName(const QString &fileNameTemplate, const QString &version,
                                   const QString &extension);
};
