// The files a developer or the build supplies: the debug settings file (INI)
// and the zones file (JSON), written to disk as they would be and read by the
// classes the program uses. ZEL_FUZZ_FILE=zones picks the zones file.
#include "productapplicationdebugsettings.h"
#include "productapplicationzones.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
QString writeInput(const QTemporaryDir &folder, const char *name, const uint8_t *data, size_t size)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_settingsfiles";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static const bool zones = qgetenv("ZEL_FUZZ_FILE") == "zones";
    static QTemporaryDir folder;

    if (zones) {
        ProductApplicationZones parsed(writeInput(folder, "zones.json", data, size));
        const QJsonArray list = parsed.zones();
        for (const QJsonValue &zone : list) {
            parsed.setCurrentZoneId(zone.toObject().value(ProductApplicationZones::zoneIdKey()).toString());
            QVariant value;
            Q_UNUSED(parsed.lookup(QStringLiteral("phoneApiUrl"), &value));
            Q_UNUSED(parsed.getCurrentZoneId());
            Q_UNUSED(parsed.zoneHasValues());
        }
        return 0;
    }
    const ProductApplicationDebugSettings settings(writeInput(folder, "debug.ini", data, size));
    if (settings.isValid())
        Q_UNUSED(settings.getProperty(QStringLiteral("developerMode")));
    // Without the access code the file must count for nothing.
    if (!settings.isValid() && settings.propertyPresented(QStringLiteral("phoneApiUrl")))
        std::abort();
    return 0;
}
