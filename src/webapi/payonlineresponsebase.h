#pragma once

#include <QByteArray>
#include <QMap>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

class QNetworkReply;
class QXmlStreamReader;

namespace XmlRpcApi {

// One call of the card-payment gateway: an HTML form posted to the gateway's
// endpoint, answered by an XML document whose first "error" or "transaction"
// element decides the outcome. The call reports once: through error() or
// through its class's own success signal. An answer that holds neither
// element, or no XML at all, is an error too.
//
// Thread contract: made, sent and answered on the worker thread that owns
// the shared network manager; its owner deletes it after it reported.
// The form carries the merchant's signature and may carry a card token:
// only the names of its fields are ever logged.
class PayOnlineResponseBase : public QObject
{
    Q_OBJECT

public:
    explicit PayOnlineResponseBase(QObject *parent);
    ~PayOnlineResponseBase() override;

    virtual QUrlQuery params() const = 0;
    virtual QUrl baseUrl() const = 0;
    virtual void readResult(const QMap<QString, QString> &answer);
    virtual void readError(const QMap<QString, QString> &answer);

    // The endpoint with no query, the gateway's user agent and form content type.
    QNetworkRequest request() const;
    // The form: params() then "ContentType" = "xml", every name and value
    // percent-encoded, so a "+", "&" or "=" in a value stays in that value.
    QByteArray data() const;
    void process(QNetworkReply *response);
    // The elements after the current one, each name to the text right after
    // its start tag; a later element of a name replaces an earlier one.
    QMap<QString, QString> parseData(QXmlStreamReader &reader) const;

    bool hasReported() const { return m_reported; }

Q_SIGNALS:
    void finished();
    void error(int code, QString message);
    void networkNotAccessible();

public Q_SLOTS:
    void onNetworkProcessFinished(QNetworkReply *response);
    void onNetworkProcessNotFinished(QNetworkReply *response);
    // The call could not be posted (it has no usable endpoint).
    void onNotSent(const QString &reason);

protected:
    // Every report goes through here: a call reports once.
    void reportError(int code, const QString &message);
    // True once; the success signal may follow.
    bool claimReport();

private:
    bool m_reported = false;
};

} // namespace XmlRpcApi
