/*
 * Decides once, in the constructor, whether a developer INI file applies, and if so copies its
 * keys into memory; later reads never touch the file. The default constructor only picks the
 * candidate through candidateFile and delegates. When the path is empty, is not a regular file, or
 * its MagicWord differs, m_valid stays false and every read reports nothing.
 */
#include "productapplicationdebugsettings.h"

#include "commandlineparser.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString kHomeFileName = QStringLiteral("zelbusiness.ini");
const QString kMagicWordKey = QStringLiteral("MagicWord");
} // namespace

QString ProductApplicationDebugSettings::accessCode()
{
    return QStringLiteral("6f1d2c84-93b0-4e7a-a5c2-0d9e8b7f41a3");
}

QString ProductApplicationDebugSettings::candidateFile(const CommandLineParser &commandLine)
{
    if (commandLine.debugProductApplicationSettingsFileIsSet()) {
        const QString named = commandLine.debugProductApplicationSettingsFile();
        return QFileInfo::exists(named) ? named : QString();
    }
    return QStandardPaths::locate(QStandardPaths::HomeLocation, kHomeFileName);
}

ProductApplicationDebugSettings::ProductApplicationDebugSettings()
    : ProductApplicationDebugSettings(candidateFile(CommandLineParser::instance()))
{ }

ProductApplicationDebugSettings::ProductApplicationDebugSettings(const QString &candidate)
{
    // isFile turns away a directory of that name as well as a missing path.
    if (candidate.isEmpty() || !QFileInfo(candidate).isFile())
        return;
    const QSettings settings(candidate, QSettings::IniFormat);
    if (settings.value(kMagicWordKey).toString() != accessCode())
        return;
    m_valid = true;
    const QStringList keys = settings.allKeys();
    // Copies every key, MagicWord included; keys inside INI groups arrive as "group/key", and the
    // values come back as text.
    for (const QString &key : keys)
        m_values.insert(key, settings.value(key));
}

bool ProductApplicationDebugSettings::isValid() const
{
    return m_valid;
}

bool ProductApplicationDebugSettings::propertyPresented(const QString &key) const
{
    return m_valid && !key.isEmpty() && m_values.contains(key);
}

QVariant ProductApplicationDebugSettings::getProperty(const QString &key) const
{
    // Both reads check m_valid, so an unaccepted file answers nothing; an absent key gives an
    // invalid QVariant.
    return m_valid ? m_values.value(key) : QVariant();
}
