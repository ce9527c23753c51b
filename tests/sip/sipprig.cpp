#include "sipprig.h"

#include <QFile>
#include <QStandardPaths>

QString SipRig::dataPath(const QString &relative)
{
    return QStringLiteral(ZEL_SIP_RIG_DIR "/") + relative;
}

std::unique_ptr<PeerProcess> SipRig::startSipp(const QString &scenario, int port, const QString &remote,
                                               const QMap<QString, QString> &keys)
{
    auto process = std::make_unique<PeerProcess>();
    // sipp checks response codes when it reads the scenario, before any run-time
    // field is known, so the fields are filled in a copy.
    QFile templateFile(dataPath(QStringLiteral("scenarios/") + scenario));
    if (!templateFile.open(QIODevice::ReadOnly))
        return nullptr;
    QByteArray text = templateFile.readAll();
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        text.replace('@' + it.key().toUtf8() + '@', it.value().toUtf8());
    const QString scenarioPath = process->folder() + QLatin1Char('/') + scenario;
    QFile scenarioFile(scenarioPath);
    if (!scenarioFile.open(QIODevice::WriteOnly) || scenarioFile.write(text) != text.size())
        return nullptr;
    scenarioFile.close();

    QStringList arguments;
    if (!remote.isEmpty())
        arguments << remote;
    arguments << QStringLiteral("-sf") << scenarioPath << QStringLiteral("-i") << QStringLiteral("127.0.0.1")
              << QStringLiteral("-p") << QString::number(port) << QStringLiteral("-m") << QStringLiteral("1")
              << QStringLiteral("-timeout") << QStringLiteral("30s") << QStringLiteral("-nostdin")
              << QStringLiteral("-trace_err") << QStringLiteral("-mi")
              << QStringLiteral("127.0.0.1")
              // Its control socket too, which it binds to every address otherwise. The
              // control and media ports stay sipp's own choice: it moves past a port
              // another program holds to the next free one.
              << QStringLiteral("-ci") << QStringLiteral("127.0.0.1");
    const QString sipp = QStandardPaths::findExecutable(QStringLiteral("sipp"));
    if (sipp.isEmpty() || !process->start(sipp, arguments))
        return nullptr;
    return process;
}

namespace {

// How long a peer program may take to bind its port on a loaded machine.
constexpr int kListenWaitMs = 10000;

// kamailio on the port, once it listens there itself; null when it did not
// (another program took the port first: kamailio ends on its failed bind).
std::unique_ptr<PeerProcess> startKamailio(int port, bool withAuth)
{
    auto process = std::make_unique<PeerProcess>();
    QFile templateFile(SipRig::dataPath(QStringLiteral("kamailio/kamailio.cfg")));
    if (!templateFile.open(QIODevice::ReadOnly))
        return nullptr;
    QByteArray config = templateFile.readAll();
    config.replace("@PORT@", QByteArray::number(port));
    const QString configPath = process->folder() + QStringLiteral("/kamailio.cfg");
    QFile configFile(configPath);
    if (!configFile.open(QIODevice::WriteOnly) || configFile.write(config) != config.size())
        return nullptr;
    configFile.close();

    QStringList arguments {QStringLiteral("-DD"), QStringLiteral("-E"),
                           QStringLiteral("-f"),  configPath,
                           QStringLiteral("-w"),  process->folder(),
                           QStringLiteral("-Y"),  process->folder(),
                           QStringLiteral("-P"),  process->folder() + QStringLiteral("/kamailio.pid"),
                           QStringLiteral("-m"),  QStringLiteral("32"),
                           QStringLiteral("-M"),  QStringLiteral("4")};
    if (withAuth)
        arguments << QStringLiteral("-A") << QStringLiteral("WITH_AUTH");
    const QString kamailio = QStandardPaths::findExecutable(
        QStringLiteral("kamailio"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (kamailio.isEmpty() || !process->start(kamailio, arguments))
        return nullptr;
    if (!process->waitUntilListening(port, kListenWaitMs)) {
        qWarning().noquote() << "kamailio did not come up on port" << port << ":" << process->output();
        return nullptr;
    }
    return process;
}

} // namespace

std::unique_ptr<PeerProcess> SipRig::startListeningSippOnFreePort(const QString &scenario, int &port,
                                                                  const QMap<QString, QString> &keys)
{
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        port = PeerProcess::freeUdpPort();
        if (port <= 0)
            return nullptr;
        std::unique_ptr<PeerProcess> process = startSipp(scenario, port, {}, keys);
        if (process && process->waitUntilListening(port, kListenWaitMs))
            return process;
    }
    port = 0;
    return nullptr;
}

std::unique_ptr<PeerProcess> SipRig::startKamailioOnFreePort(int &port, bool withAuth,
                                                             const std::function<int()> &drawPort)
{
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        port = drawPort ? drawPort() : PeerProcess::freeUdpPort();
        if (port <= 0)
            break;
        if (std::unique_ptr<PeerProcess> process = startKamailio(port, withAuth))
            return process;
    }
    port = 0;
    return nullptr;
}
