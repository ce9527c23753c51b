#pragma once

// What the update tests share: the stand-in that publishes the download page,
// the package and its checksum, and the debug product settings pointing at it.

#include "productapplicationdebugsettings.h"
#include "standinprocess.h"
#include "testenvironment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSettings>

namespace UpdateTest {

inline const QString kPagePath = QStringLiteral("/updates/page.html");

// Writes the home folder's debug settings file; must run before the product
// settings are first read, which happens once per process.
inline bool writeDebugSettings(const QUrl &standIn, const QMap<QString, QVariant> &extra = {})
{
    if (!TestEnvironment::homeIsIsolated())
        return false;
    QSettings ini(QDir::home().filePath(QStringLiteral("zelbusiness.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("MagicWord"), ProductApplicationDebugSettings::accessCode());
    ini.setValue(QStringLiteral("phoneApiUrl"), standIn.toString());
    ini.setValue(QStringLiteral("VersionCheckPageLink"), standIn.resolved(QUrl(kPagePath)).toString());
    for (auto it = extra.begin(); it != extra.end(); ++it)
        ini.setValue(it.key(), it.value());
    ini.sync();
    return ini.status() == QSettings::NoError;
}

inline QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

inline QString sha256Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

inline QJsonObject page(const QString &html, int status = 200)
{
    return {{QStringLiteral("body"), html},
            {QStringLiteral("contentType"), QStringLiteral("text/html")},
            {QStringLiteral("status"), status}};
}

inline QJsonObject package(const QByteArray &bytes, const QJsonObject &extra = {})
{
    QJsonObject answer {
        {QStringLiteral("bodyBase64"), QString::fromLatin1(bytes.toBase64())},
        {QStringLiteral("contentType"), QStringLiteral("application/vnd.debian.binary-package")}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        answer.insert(it.key(), it.value());
    return answer;
}

// sha256sum's form: the digits, two blanks, the file name.
inline QJsonObject checksum(const QByteArray &bytes, const QString &fileName)
{
    return {{QStringLiteral("body"), sha256Of(bytes) + QStringLiteral("  ") + fileName + u'\n'},
            {QStringLiteral("contentType"), QStringLiteral("text/plain")}};
}

inline QString updatesFolder()
{
    return QDir::home().filePath(QStringLiteral(".zelPhone/updates"));
}

} // namespace UpdateTest
