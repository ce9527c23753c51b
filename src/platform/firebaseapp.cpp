/*
 * Reads the cloud project's id, storage bucket and key from a JSON resource into Options, and
 * keeps one process-wide instance built from the default resource. Problems never throw or abort:
 * a missing file returns early with a warning, and absent or mistyped JSON values turn into empty
 * objects, arrays and strings, which leave the options empty.
 */
#include "firebaseapp.h"

#include "platformlog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Firebase {

FirebaseApp *FirebaseApp::instance()
{
    // Created on first use and kept to the end of the process, as the cloud kit's app is.
    static auto *app = new FirebaseApp(defaultConfiguration());
    return app;
}

QString FirebaseApp::defaultConfiguration()
{
    return QStringLiteral(":/data/google-services.json");
}

FirebaseApp::FirebaseApp(const QString &configurationResource, QObject *parent)
    : QObject(parent)
{
    qCDebug(lcPlatform) << Q_FUNC_INFO;
    QFile file(configurationResource);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPlatform) << Q_FUNC_INFO << "no cloud configuration at" << configurationResource;
        return;
    }
    // Text that is not valid JSON gives a null document whose object is empty, so every lookup
    // below yields an empty string.
    const QJsonObject configuration = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject project = configuration.value(QStringLiteral("project_info")).toObject();
    // Only the first client entry is read. An empty or absent "client" array gives an undefined
    // value that converts to an empty object.
    const QJsonObject client = configuration.value(QStringLiteral("client")).toArray().at(0).toObject();
    m_options.projectId = project.value(QStringLiteral("project_id")).toString();
    m_options.storageBucket = project.value(QStringLiteral("storage_bucket")).toString();
    // The key sits at client[0].api_key[0].current_key.
    m_options.apiKey = client.value(QStringLiteral("api_key"))
                           .toArray()
                           .at(0)
                           .toObject()
                           .value(QStringLiteral("current_key"))
                           .toString();
    // The warning says what is missing but logs neither the bucket nor the key. Only the bucket
    // and the key are checked; an empty project id passes.
    if (!m_options.isValid())
        qCWarning(lcPlatform) << Q_FUNC_INFO << "the cloud configuration names no bucket or no key";
}

FirebaseApp::~FirebaseApp() = default;

} // namespace Firebase
