#include "resourceextractor.h"

#include "applog.h"
#include "engine/phonedefaultparams.h"

#include <QFile>
#include <QFileInfo>

namespace {
void extract(const QString &resource, const QString &destination)
{
    if (!QFile::exists(resource)) {
        qCCritical(lcApp) << "Can't extract, file " << resource << " does not exist";
        return;
    }
    if (QFileInfo::exists(destination)) {
        // Same size: the tone is already in place (a user may have replaced it).
        if (QFileInfo(resource).size() == QFileInfo(destination).size())
            return;
        QFile::remove(destination);
    }
    if (QFile::copy(resource, destination)) {
        // Resource files are read-only; the copy must stay replaceable.
        QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner);
        qCDebug(lcApp) << "Extracted file " << resource;
    } else {
        qCCritical(lcApp) << "Can't extract file " << resource;
    }
}
} // namespace

void ResourceExtractor::ExtractRings()
{
    extract(QStringLiteral(":resources/rings/ringback.wav"), PhoneDefaultParams::RingBackFile());
    extract(QStringLiteral(":resources/rings/ring.wav"), PhoneDefaultParams::RingFile());
}
