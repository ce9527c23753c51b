/*
 * Keeps the whole settings map in memory on its owner thread and ships copies to the database
 * thread. instance() posts the load once. set() stamps the row with a new revision and posts the
 * full map for saving. The loaded and saved callbacks merge the returned copies back, keeping any
 * row written since the copy left. Codecs are packed into one text row, and the record folder and
 * device id are created on their first read.
 */
#include "settings.h"

#include "configpath.h"
#include "databaselog.h"
#include "databasethreadservice.h"
#include "dbc_settingsinserter.h"
#include "dbc_settingsloader.h"
#include "settingsaccess.h"
#include "typeregistrars.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace {
const TypeRegistrar<SettingsMap> settingsMapRegistrar("SettingsMap");
const TypeRegistrar<QList<Codec_t>> codecListRegistrar("QList<Codec_t>");

const QChar kCodecSeparator = u'|';
const QChar kCodecFieldSeparator = u';';

// A missing field reads as 0, so a record of just "opus" gives priority 0 and disabled.
int fieldToInt(const QStringList &fields, int index)
{
    return index < fields.size() ? fields.at(index).toInt() : 0;
}
} // namespace

Settings::Settings()
    : QObject(nullptr)
{ }

Settings &Settings::instance()
{
    static Settings settings;
    // The state leaves NotLoaded on the first call, so the load is posted only once. A failed read
    // still arrives as an empty map and ends in Loaded.
    if (settings.m_loadState == NotLoaded)
        settings.postLoad();
    return settings;
}

void Settings::postLoad()
{
    qCDebug(lcDatabase) << Q_FUNC_INFO << "start loading settings";
    m_loadState = Loading;
    auto *loader = new DBC_SettingsLoader;
    // The loader answers from the database thread, so onSettingsLoaded runs later in this thread,
    // after instance() has already returned.
    connect(loader, &DBC_SettingsLoader::loaded, this, &Settings::onSettingsLoaded);
    DatabaseThreadService::instanceExecuteCommand(loader);
}

QVariant Settings::get(const QString &key) const
{
    // No row exists for any key until the load has arrived, so earlier reads give an invalid
    // QVariant.
    const auto row = m_settings.constFind(key);
    if (row != m_settings.constEnd())
        return row->value;
    qCWarning(lcDatabase) << Q_FUNC_INFO << "setting <" << key << "> not found";
    return {};
}

void Settings::set(const QString &key, const QVariant &value)
{
    // operator[] creates the row when it is missing. The new revision ties this write to the copy
    // posted below, letting onSettingsSaved tell whether the row changed again meanwhile.
    SettingValue &row = m_settings[key];
    row.value = value;
    row.changed = true;
    row.revision = ++m_lastRevision;

    // The whole map is copied and posted on every write, not just one row.
    auto *inserter = new DBC_SettingsInserter(m_settings);
    connect(inserter, &DBC_SettingsInserter::saved, this, &Settings::onSettingsSaved);
    DatabaseThreadService::instanceExecuteCommand(inserter);
}

Settings::LoadState Settings::loadState() const
{
    return m_loadState;
}

void Settings::onSettingsLoaded(SettingsMap settings)
{
    qCDebug(lcDatabase) << Q_FUNC_INFO;
    // A row written before the load came back is newer than the table's: it
    // stays, with its own sid, since its pending save replaces the stored row.
    for (auto row = m_settings.cbegin(); row != m_settings.cend(); ++row)
        settings.insert(row.key(), row.value());
    m_settings = settings;
    m_loadState = Loaded;
    emit settingsLoaded();
}

void Settings::onSettingsSaved(SettingsMap settings)
{
    // Each save carries the map as it stood at its own write. A row written
    // again since then keeps its newer value, its mark and its sid below 1:
    // its own save is still on the way and stores it by name.
    for (auto stored = settings.cbegin(); stored != settings.cend(); ++stored) {
        const auto current = m_settings.find(stored.key());
        if (current == m_settings.end())
            m_settings.insert(stored.key(), stored.value());
        else if (current->revision == stored->revision)
            *current = stored.value();
    }
    emit settingsSaved();
}

QList<Codec_t> Settings::codecs() const
{
    QList<Codec_t> result;
    const QString text = get(QString::fromUtf8(codecPriorityKey)).toString();
    // Text "opus;10;1|pcmu;5;0" gives two codecs. An empty or missing row still splits into one
    // record, giving one nameless codec with priority 0.
    const QStringList records = text.split(kCodecSeparator);
    for (const QString &record : records) {
        const QStringList fields = record.split(kCodecFieldSeparator);
        Codec_t codec;
        codec.name = fields.value(0);
        codec.priority = fieldToInt(fields, 1);
        codec.enabled = fieldToInt(fields, 2) != 0;
        result.append(codec);
    }
    return result;
}

void Settings::setCodecs(const QList<Codec_t> &codecs)
{
    QStringList records;
    records.reserve(codecs.size());
    for (const Codec_t &codec : codecs) {
        // Each codec becomes name;priority;1 or 0. Names must not contain ; or |, which codecs()
        // splits on.
        records.append(QStringList {codec.name, QString::number(codec.priority),
                                    codec.enabled ? QStringLiteral("1") : QStringLiteral("0")}
                           .join(kCodecFieldSeparator));
    }
    set(QString::fromUtf8(codecPriorityKey), records.join(kCodecSeparator));
    emit codecPriorityChanged(codecs);
}

QString Settings::recordDirectory()
{
    const QString key = QString::fromUtf8(recordDirectoryKey);
    const auto row = m_settings.constFind(key);
    if (row != m_settings.constEnd()) {
        const QString stored = row->value.toString();
        // A stored folder that no longer exists on disk is replaced by the default, which is then
        // written and signalled.
        if (!stored.isEmpty() && QFileInfo::exists(stored))
            return stored;
    }
    // The config path is joined without a separator, so it must already end in one.
    const QString folder = QStringLiteral("%1record").arg(ConfigPath().configPath());
    QDir().mkpath(folder);
    set(key, folder);
    emit recordDirectoryChanged(folder);
    return folder;
}

bool Settings::isRecordOnCall() const
{
    // Both switches must be on for recording on call.
    if (!get(QString::fromUtf8(isRecordOnCallKey)).toBool())
        return false;
    return get(QString::fromUtf8(isRecordEnabledKey)).toBool();
}

QString Settings::appDeviceId()
{
    const QString key = QString::fromUtf8(appDeviceIdKey);
    const auto row = m_settings.constFind(key);
    if (row != m_settings.constEnd())
        return row->value.toString();
    // Braces and dashes are stripped. Called before the load arrives, this makes a new id, and
    // onSettingsLoaded keeps it over the stored one because memory rows win.
    static const QRegularExpression decoration(QStringLiteral("[-{}]"));
    const QString id = QUuid::createUuid().toString(QUuid::WithBraces).remove(decoration);
    set(key, id);
    return id;
}

void Settings::setTrafficAlertShown()
{
    // Only the first change to true signals. Later calls find the same value and do nothing.
    if (writeIfChanged(isTrafficAlertShownKey, true))
        emit isTrafficAlertShownChanged(true);
}

void Settings::setVoipLogging(const QString &directory, int mask, int filesCount)
{
    if (writeIfChanged(voipLoggingDirectoryKey, directory))
        emit voipLoggingDirectoryChanged(directory);
    if (writeIfChanged(voipLoggingMaskKey, mask))
        emit voipLoggingMaskChanged(mask);
    if (writeIfChanged(voipLoggingFilesCountKey, filesCount))
        emit voipLoggingFilesCountChanged(filesCount);
}

void Settings::setLastAppVersion(QString version)
{
    writeIfChanged(lastAppVersion, version);
}

void Settings::setRemoteSettingsTag(const QString &tag)
{
    writeIfChanged(remoteSettingsTagKey, tag);
}
