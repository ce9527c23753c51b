#pragma once

#include "standinprocess.h"
#include "testenvironment.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QUrl>

// The analytics collection endpoint, played over HTTPS by the stand-in with
// a certificate of a test CA that this process trusts.
class CollectEndpoint
{
public:
    // One recorded hit: its form fields in order ("key=value", or the bare key
    // for a value never set), its headers and how many requests were still
    // unanswered when it arrived.
    struct Hit
    {
        QStringList fields;
        QJsonObject headers;
        int inFlight = 0;

        QString value(const QString &key) const
        {
            for (const QString &field : fields) {
                if (field.startsWith(key + u'='))
                    return field.mid(key.size() + 1);
            }
            return {};
        }
        QStringList keys() const
        {
            QStringList result;
            for (const QString &field : fields)
                result << field.section(u'=', 0, 0);
            return result;
        }
    };

    bool start(QString *error)
    {
        if (!m_work.isValid()) {
            *error = QStringLiteral("no temporary folder");
            return false;
        }
        TestCertificates certificates;
        if (!TestCertificates::generate(m_work.path(), &certificates, error))
            return false;
        trustCa(certificates.caCertificateFile);
        m_tls = {certificates.serverCertificateFile, certificates.serverKeyFile};
        m_caFile = certificates.caCertificateFile;
        return answer(
            QJsonArray {QJsonObject {{QStringLiteral("status"), 200}, {QStringLiteral("body"), QString()}}},
            error);
    }

    // A new stand-in whose "/collect" answers in turn from the list (the last
    // one answers every later hit), with an empty record.
    bool answer(const QJsonArray &answers, QString *error)
    {
        m_standIn.stop();
        const QJsonObject scenario {
            {QStringLiteral("paths"), QJsonObject {{QStringLiteral("/collect"), answers}}}};
        if (!m_standIn.start(scenario, m_work.path(), m_tls)) {
            *error = m_standIn.errorText();
            return false;
        }
        return true;
    }

    // For a child process, which trusts the test CA through trustCa().
    QString caCertificateFile() const { return m_caFile; }
    static void trustCa(const QString &caFile)
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificates(QSslCertificate::fromPath(caFile));
        QSslConfiguration::setDefaultConfiguration(configuration);
    }

    QUrl url() const { return m_standIn.baseUrl().resolved(QUrl(QStringLiteral("/collect"))); }

    QList<Hit> hits() const
    {
        QList<Hit> result;
        const QJsonArray requests = m_standIn.requests();
        for (const QJsonValue &entry : requests) {
            const QJsonObject request = entry.toObject();
            if (request.value(QStringLiteral("path")).toString() != QLatin1String("/collect"))
                continue;
            Hit hit;
            const QJsonArray form = request.value(QStringLiteral("form")).toArray();
            for (const QJsonValue &field : form) {
                const QJsonArray pair = field.toArray();
                hit.fields << (pair.at(1).isNull() ? pair.at(0).toString()
                                                   : pair.at(0).toString() + u'=' + pair.at(1).toString());
            }
            hit.headers = request.value(QStringLiteral("headers")).toObject();
            hit.inFlight = request.value(QStringLiteral("inFlight")).toInt();
            result << hit;
        }
        return result;
    }

private:
    QTemporaryDir m_work;
    StandInProcess::Tls m_tls;
    QString m_caFile;
    StandInProcess m_standIn;
};
