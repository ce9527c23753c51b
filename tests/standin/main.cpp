// The operator's web API stand-in for tests and local runs.
//
//   zel_operator_standin [--scenario file.json] [--record requests.jsonl]
//                        [--tls-cert cert.pem --tls-key key.pem] [--port n]
//                        [--demo [--demo-data company.json] [--sip-host host:port]]
//
// With --demo the methods the scenario does not list are answered by the demo
// company (democompany.h), which a local run of the program can sign in to;
// --demo-data names its data file in place of the compiled-in company (a file
// with a fault is refused, naming the file and the fault), --sip-host the
// registrar its SIP lines use.
// Prints "listening on <scheme>://127.0.0.1:<port>" on stdout once it listens.
#include "demodata.h"
#include "standinserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

#include <cstdio>

namespace {

// Exit code 2 tells a failed setup apart from a normal exit. The "zel_operator_standin:" prefix
// names the program in a test's captured stderr.
int fail(const QString &message)
{
    std::fprintf(stderr, "zel_operator_standin: %s\n", qPrintable(message));
    return 2;
}

// `ok` reports only whether the file opened. Callers check it, because an empty file and an
// unopened one both return empty bytes.
QByteArray readFile(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption scenarioOption(QStringLiteral("scenario"), QStringLiteral("Scenario file."),
                                            QStringLiteral("file"));
    const QCommandLineOption recordOption(QStringLiteral("record"), QStringLiteral("JSON-lines record file."),
                                          QStringLiteral("file"));
    const QCommandLineOption certOption(QStringLiteral("tls-cert"), QStringLiteral("PEM certificate."),
                                        QStringLiteral("file"));
    const QCommandLineOption keyOption(QStringLiteral("tls-key"), QStringLiteral("PEM private key."),
                                       QStringLiteral("file"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port, 0 for any."),
                                        QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption demoOption(QStringLiteral("demo"),
                                        QStringLiteral("Answer unlisted methods as the demo company."));
    const QCommandLineOption demoDataOption(
        QStringLiteral("demo-data"), QStringLiteral("The demo company's data file."), QStringLiteral("file"));
    const QCommandLineOption sipHostOption(QStringLiteral("sip-host"),
                                           QStringLiteral("The demo company's SIP registrar."),
                                           QStringLiteral("host:port"));
    parser.addOptions({scenarioOption, recordOption, certOption, keyOption, portOption, demoOption,
                       demoDataOption, sipHostOption});
    // QCommandLineParser::process answers --help itself and ends the program when an option is
    // unknown.
    parser.process(app);

    QJsonObject scenario;
    if (parser.isSet(scenarioOption)) {
        bool ok = false;
        QJsonParseError error;
        const QJsonDocument document =
            QJsonDocument::fromJson(readFile(parser.value(scenarioOption), &ok), &error);
        // The scenario must be a JSON object, so a readable file that holds an array is refused as
        // well.
        if (!ok || error.error != QJsonParseError::NoError || !document.isObject())
            return fail(QStringLiteral("unreadable scenario %1: %2")
                            .arg(parser.value(scenarioOption), error.errorString()));
        scenario = document.object();
    }

    QJsonObject demoData;
    if (parser.isSet(demoDataOption)) {
        QString error;
        const std::optional<QJsonObject> loaded = DemoData::load(parser.value(demoDataOption), &error);
        if (!loaded)
            return fail(error);
        demoData = *loaded;
    }
    // Without --demo-data, the built-in company is copied first, so --sip-host changes one field
    // of the full company instead of leaving a company that has nothing but "sip_host".
    if (parser.isSet(sipHostOption)) {
        if (demoData.isEmpty())
            demoData = DemoData::builtIn();
        // value().toObject() returns a copy, so the changed company has to be inserted back.
        QJsonObject company = demoData.value(QStringLiteral("company")).toObject();
        company.insert(QStringLiteral("sip_host"), parser.value(sipHostOption));
        demoData.insert(QStringLiteral("company"), company);
    }

    StandInServer server {Scenario(scenario)};
    server.setDemoData(demoData);
    server.setAlwaysDemo(parser.isSet(demoOption));
    // Only --tls-cert turns TLS on. With --tls-cert but no --tls-key, the key path is empty,
    // readFile fails and the run is refused. A --tls-key given alone is ignored.
    const bool tls = parser.isSet(certOption);
    if (tls) {
        bool certOk = false;
        bool keyOk = false;
        const QSslCertificate certificate(readFile(parser.value(certOption), &certOk), QSsl::Pem);
        const QSslKey key(readFile(parser.value(keyOption), &keyOk), QSsl::Rsa, QSsl::Pem);
        if (!certOk || !keyOk || certificate.isNull() || key.isNull())
            return fail(QStringLiteral("unreadable TLS certificate or key"));
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate);
        configuration.setPrivateKey(key);
        // The server does not ask clients for certificates.
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setTlsConfiguration(configuration);
    }
    if (parser.isSet(recordOption) && !server.setRecordFile(parser.value(recordOption)))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(recordOption)));

    // Port 0 lets the system choose a free port, and listen returns the port in use, or 0 on
    // failure. A value that is not a number also reads as 0. The cast keeps the low 16 bits, so
    // 65536 becomes 0.
    const quint16 port = server.listen(static_cast<quint16>(parser.value(portOption).toUInt()));
    if (port == 0)
        return fail(QStringLiteral("cannot listen on 127.0.0.1"));
    // StandInProcess::start waits for this line. The flush is needed because stdout to a pipe is
    // block-buffered, and the line would otherwise only arrive when the program exits.
    std::printf("listening on %s://127.0.0.1:%u\n", tls ? "https" : "http", port);
    std::fflush(stdout);
    return app.exec();
}
