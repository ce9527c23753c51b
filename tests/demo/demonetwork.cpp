#include "demonetwork.h"

#include "demopeer.h"
#include "peerprocess.h"
#include "productapplicationdebugsettings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int kStartTimeoutMs = 15000;

// Removes every '+', not only a leading one, and nothing else: "+79001234567" gives "79001234567",
// and spaces or dashes stay in.
QString digitsOf(const QString &number)
{
    QString digits = number;
    digits.remove(QLatin1Char('+'));
    return digits;
}

// A kamailio string literal: the data's texts never hold quotes, but a
// password with one must not end the literal.
QString quoted(QString text)
{
    // Backslashes are doubled before quotes are escaped; in the other order the backslash added
    // for a quote would itself be doubled and the quote would end the literal. Example: a"b
    // becomes "a\"b".
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A helper in a process group of its own (so that stopping it reaches its
// children) that also ends when the network ends without a word.
void endWithTheNetwork(QProcess &process)
{
    // The modifier runs in the child between fork and exec: setpgid(0, 0) makes the child lead a
    // new group, and PR_SET_PDEATHSIG has the kernel send it SIGTERM when its parent dies.
    process.setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // Truncates any old content and succeeds only if the file opens and every byte is written; a
    // short write counts as failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// The card-payment merchants the program signs its payment pages for: the
// demo company's merchant at the stand-in's payment page, for every kind of
// customer and billing.
QByteArray merchantsFile(const QJsonObject &company, const QString &standInBase)
{
    const QJsonObject merchant = company.value(QStringLiteral("payonline")).toObject();
    QJsonArray entries;
    // Two account types times two billings give four entries that share the merchant's id and key
    // and differ only in type and billing.
    for (const char *type : {"physical", "juridical"}) {
        for (const char *billing : {"itl", "zel"}) {
            entries.append(QJsonObject {
                {QStringLiteral("accountType"), QLatin1String(type)},
                {QStringLiteral("accountBilling"), QLatin1String(billing)},
                {QStringLiteral("merchantId"), merchant.value(QStringLiteral("merchantId"))},
                {QStringLiteral("privateSecurityKey"), merchant.value(QStringLiteral("privateSecurityKey"))},
                {QStringLiteral("serviceTypeKey"), QStringLiteral("1")},
                {QStringLiteral("redirectLink"), standInBase + QStringLiteral("payonline/payment/?")}});
        }
    }
    return QJsonDocument(entries).toJson();
}

} // namespace

// Only stores its inputs; nothing is launched or written until start().
DemoNetwork::DemoNetwork(const QJsonObject &company, const QString &dataFile, const QString &folder)
    : m_company(company)
    , m_dataFile(dataFile)
    , m_folder(folder)
{ }

DemoNetwork::~DemoNetwork()
{
    // The lines first: they un-register while the registrar still listens.
    qDeleteAll(m_peers);
    // Clearing after qDeleteAll leaves no dangling pointers behind.
    m_peers.clear();
    m_standIn.reset();
    m_kamailio.reset();
}

// Uses the destructor's order and returns false, so each step can end with return fail(...).
// Calling it again is harmless: the list is already empty and resetting a null pointer does
// nothing.
bool DemoNetwork::fail(const QString &error)
{
    m_error = error;
    qDeleteAll(m_peers);
    m_peers.clear();
    m_standIn.reset();
    m_kamailio.reset();
    return false;
}

QString DemoNetwork::settingsFile() const
{
    return QDir(m_folder).filePath(QStringLiteral("settings.ini"));
}

// Builds the hash-table assignments spliced in at @TABLES@: one password entry per login, and line
// entries that map each other number of the workplace to that login. Example: login "101" with
// phone_number "+74950000000" and dial_id "101" gives password=>101 and line=>74950000000 = "101";
// the dial_id equals the login and is skipped.
QString DemoNetwork::kamailioTables(const QJsonObject &company)
{
    QStringList lines;
    const QJsonArray workplaces = company.value(QStringLiteral("workplaces")).toArray();
    for (const QJsonValue &value : workplaces) {
        const QJsonObject workplace = value.toObject();
        const QString login = workplace.value(QStringLiteral("sip_login")).toString();
        lines.append(QStringLiteral("\t$sht(password=>%1) = %2;")
                         .arg(login, quoted(workplace.value(QStringLiteral("sip_password")).toString())));
        for (const char *key : {"dial_id", "phone_number", "sip_number", "softphone_number", "fmc_number"}) {
            const QString number = digitsOf(workplace.value(QLatin1String(key)).toString());
            if (!number.isEmpty() && number != login)
                lines.append(QStringLiteral("\t$sht(line=>%1) = %2;").arg(number, quoted(login)));
        }
    }
    // The lines new workplaces get, registered once the stand-in hands them out.
    const QJsonArray spareLines = company.value(QStringLiteral("spareLines")).toArray();
    // Spare lines get only a password entry and no number mapping.
    for (const QJsonValue &value : spareLines) {
        const QJsonObject line = value.toObject();
        lines.append(QStringLiteral("\t$sht(password=>%1) = %2;")
                         .arg(line.value(QStringLiteral("sip_login")).toString(),
                              quoted(line.value(QStringLiteral("sip_password")).toString())));
    }
    return lines.join(QLatin1Char('\n'));
}

bool DemoNetwork::start()
{
    if (!QDir().mkpath(QDir(m_folder).filePath(QStringLiteral("logs"))))
        return fail(QStringLiteral("cannot write in %1").arg(m_folder));
    return startKamailio() && startStandIn() && startPeers() && writeSettings() && writeState();
}

bool DemoNetwork::startKamailio()
{
    QFile templateFile(QStringLiteral(ZEL_DEMO_DIR "/kamailio.cfg"));
    if (!templateFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(templateFile.fileName()));
    const QByteArray configTemplate = templateFile.readAll();
    // Because paths are given, only /usr/sbin and /sbin are searched, not PATH.
    const QString kamailio = QStandardPaths::findExecutable(
        QStringLiteral("kamailio"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (kamailio.isEmpty())
        return fail(QStringLiteral("kamailio did not start (is it installed?)"));

    // A port found free can be taken by another program before kamailio binds
    // it; kamailio then ends, and another port is tried.
    constexpr int kAttempts = 3;
    // Each attempt picks a new port, writes a fresh config and launches a new process. After three
    // attempts without a listener the network fails.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        m_sipPort = PeerProcess::freeUdpPort();
        QByteArray config = configTemplate;
        // The template is copied on each attempt, so the placeholders are still there to replace
        // on a retry.
        config.replace("@PORT@", QByteArray::number(m_sipPort));
        config.replace("@TABLES@", kamailioTables(m_company).toUtf8());
        const QString configPath = QDir(m_folder).filePath(QStringLiteral("kamailio.cfg"));
        if (!writeFile(configPath, config))
            return fail(QStringLiteral("cannot write %1").arg(configPath));

        m_kamailio = std::make_unique<PeerProcess>();
        endWithTheNetwork(m_kamailio->process());
        m_kamailio->process().setStandardOutputFile(
            QDir(m_folder).filePath(QStringLiteral("logs/kamailio.log")));
        const QString work = m_kamailio->folder();
        // -DD keeps kamailio in the foreground, -E sends its log to stderr, -w and -Y point its
        // working and runtime folders at the PeerProcess folder, and -m and -M set shared and
        // private memory in megabytes.
        const QStringList arguments {QStringLiteral("-DD"), QStringLiteral("-E"),
                                     QStringLiteral("-f"),  configPath,
                                     QStringLiteral("-w"),  work,
                                     QStringLiteral("-Y"),  work,
                                     QStringLiteral("-P"),  work + QStringLiteral("/kamailio.pid"),
                                     QStringLiteral("-m"),  QStringLiteral("32"),
                                     QStringLiteral("-M"),  QStringLiteral("4")};
        // A launch failure ends at once with no retry; only a kamailio that starts but never
        // listens is retried.
        if (!m_kamailio->start(kamailio, arguments))
            return fail(QStringLiteral("kamailio did not start (is it installed?)"));
        if (m_kamailio->waitUntilListening(m_sipPort, kStartTimeoutMs))
            return true;
        m_kamailio.reset();
    }
    return fail(QStringLiteral("kamailio did not come up: see %1/logs/kamailio.log").arg(m_folder));
}

bool DemoNetwork::startStandIn()
{
    m_standIn = std::make_unique<PeerProcess>();
    endWithTheNetwork(m_standIn->process());
    QProcess &process = m_standIn->process();
    // Its first line says where it listens; the rest is its log.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QDir(m_folder).filePath(QStringLiteral("logs/standin.log")));
    const QStringList arguments {QStringLiteral("--demo"), QStringLiteral("--demo-data"), m_dataFile,
                                 QStringLiteral("--sip-host"), QStringLiteral("127.0.0.1:%1").arg(m_sipPort)};
    if (!m_standIn->start(QStringLiteral(ZEL_STANDIN_PATH), arguments))
        return fail(QStringLiteral("the operator stand-in did not start"));
    const QByteArray prefix = "listening on ";
    const QDeadlineTimer deadline(kStartTimeoutMs);
    // Polls in 100 ms slices until a whole line is there, the process ends or the deadline passes.
    // readLine may then return a partial or empty line, which fails the prefix check.
    while (!process.canReadLine() && process.state() == QProcess::Running && !deadline.hasExpired())
        process.waitForReadyRead(100);
    const QByteArray line = process.readLine().trimmed();
    if (!line.startsWith(prefix))
        return fail(
            QStringLiteral("the operator stand-in did not come up: see %1/logs/standin.log").arg(m_folder));
    m_apiUrl = QUrl(QString::fromLatin1(line.mid(prefix.size()))).resolved(QUrl(QStringLiteral("/api")));
    return true;
}

bool DemoNetwork::startPeers()
{
    const QString registrar = QStringLiteral("127.0.0.1:%1").arg(m_sipPort);
    // Optional, for tests: "demo_callback_ms": {"ring": ..., "call_back": ...}
    // overrides the callback lines' pauses.
    const QJsonObject callback = m_company.value(QStringLiteral("demo_callback_ms")).toObject();
    const QJsonArray workplaces = m_company.value(QStringLiteral("workplaces")).toArray();
    for (const QJsonValue &value : workplaces) {
        const QJsonObject workplace = value.toObject();
        const QString behaviour = workplace.value(QStringLiteral("demo_peer")).toString();
        // Workplaces without demo_peer get no peer, but their entries are still in kamailio's
        // tables.
        if (behaviour.isEmpty())
            continue;
        DemoPeer::Line line {workplace.value(QStringLiteral("name")).toString(),
                             workplace.value(QStringLiteral("sip_login")).toString(),
                             workplace.value(QStringLiteral("sip_password")).toString(), behaviour};
        // toInt's argument keeps the Line's own default when the key is missing or not a number.
        line.callbackRingMs = callback.value(QStringLiteral("ring")).toInt(line.callbackRingMs);
        line.callbackDelayMs = callback.value(QStringLiteral("call_back")).toInt(line.callbackDelayMs);
        // m_peers owns these raw pointers; the destructor and fail() delete them.
        m_peers.append(new DemoPeer(line, registrar));
    }
    const auto allRegistered = [this] {
        return std::all_of(m_peers.begin(), m_peers.end(),
                           [](const DemoPeer *peer) { return peer->isRegistered(); });
    };
    // qWaitFor keeps processing events while it polls. With no peers, all_of is true at once.
    if (!QTest::qWaitFor(allRegistered, kStartTimeoutMs))
        return fail(
            QStringLiteral("the workplaces' lines did not register: see %1/logs/kamailio.log").arg(m_folder));
    return true;
}

bool DemoNetwork::writeSettings()
{
    QSettings ini(settingsFile(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("MagicWord"), ProductApplicationDebugSettings::accessCode());
    ini.setValue(QStringLiteral("phoneApiUrl"), m_apiUrl.toString());
    ini.setValue(QStringLiteral("sipDomain"), QStringLiteral("127.0.0.1:%1").arg(m_sipPort));
    // The other services the program would reach are the stand-in's too, so
    // that nothing leaves the machine.
    const QString base = m_apiUrl.resolved(QUrl(QStringLiteral("/"))).toString();
    ini.setValue(QStringLiteral("VersionCheckPageLink"), base + QStringLiteral("updates/page.html"));
    ini.setValue(QStringLiteral("VersionCheckUpdatePageLink"), base + QStringLiteral("updates/page.html"));
    ini.setValue(QStringLiteral("cloudStorageUrl"), base);
    const QString merchants = QDir(m_folder).filePath(QStringLiteral("payonline.json"));
    if (!writeFile(merchants, merchantsFile(m_company, base)))
        return fail(QStringLiteral("cannot write %1").arg(merchants));
    ini.setValue(QStringLiteral("payOnlineMerchantsFile"), merchants);
    // Flushing now makes status() report write errors before success is claimed.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        return fail(QStringLiteral("cannot write %1").arg(settingsFile()));
    return true;
}

bool DemoNetwork::writeState()
{
    QJsonArray pids {qint64(m_kamailio->process().processId()), qint64(m_standIn->process().processId())};
    const QJsonObject state {{QStringLiteral("api"), m_apiUrl.toString()},
                             {QStringLiteral("apiPort"), m_apiUrl.port()},
                             {QStringLiteral("sipPort"), m_sipPort},
                             {QStringLiteral("settings"), settingsFile()},
                             {QStringLiteral("pids"), pids}};
    const QString path = QDir(m_folder).filePath(QStringLiteral("network.json"));
    if (!writeFile(path, QJsonDocument(state).toJson()))
        return fail(QStringLiteral("cannot write %1").arg(path));
    return true;
}

void DemoNetwork::ringUsers()
{
    // Only the first peer whose behaviour is "tone" places calls; with none, nothing happens.
    const auto tone = std::find_if(m_peers.begin(), m_peers.end(), [](const DemoPeer *peer) {
        return peer->line().behaviour == QLatin1String("tone");
    });
    if (tone == m_peers.end())
        return;
    QHash<qint64, QString> lines;
    const QJsonArray workplaces = m_company.value(QStringLiteral("workplaces")).toArray();
    for (const QJsonValue &value : workplaces) {
        const QJsonObject workplace = value.toObject();
        // If two workplaces share an id, the later one's login replaces the earlier one.
        lines.insert(workplace.value(QStringLiteral("workplace_id")).toInteger(),
                     workplace.value(QStringLiteral("sip_login")).toString());
    }
    // A user's line that nobody has registered is simply not found.
    const QJsonArray users = m_company.value(QStringLiteral("users")).toArray();
    // The calls follow the order of the users, all from the same tone peer. A user whose
    // workplace_id matches no workplace gets an empty login from value(), which is still passed to
    // call().
    for (qsizetype i = 0; i < users.size(); ++i) {
        const QString line =
            lines.value(users.at(i).toObject().value(QStringLiteral("workplace_id")).toInteger());
        (*tone)->call(line);
    }
}
