#include "networkrequestlog.h"

#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

namespace {

// A picture of one transparent pixel: what every request is answered with,
// so that nothing leaves the test and nothing fails to load.
const char kPixel[] =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjC"
    "B0C8AAAAASUVORK5CYII=";

// Notes the address and answers with the pixel.
class RecordingAccessManager : public QNetworkAccessManager
{
public:
    RecordingAccessManager(NetworkRequestLog *log, QObject *parent)
        : QNetworkAccessManager(parent)
        , m_log(log)
    { }

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override
    {
        m_log->record(request.url());
        QNetworkRequest answered(request);
        answered.setUrl(QUrl(QString::fromLatin1(kPixel)));
        return QNetworkAccessManager::createRequest(operation, answered, outgoingData);
    }

private:
    NetworkRequestLog *m_log;
};

} // namespace

QNetworkAccessManager *NetworkRequestLog::create(QObject *parent)
{
    return new RecordingAccessManager(this, parent);
}

int NetworkRequestLog::count() const
{
    const QMutexLocker locker(&m_mutex);
    return int(m_urls.size());
}

QStringList NetworkRequestLog::urls() const
{
    const QMutexLocker locker(&m_mutex);
    return m_urls;
}

void NetworkRequestLog::clear()
{
    const QMutexLocker locker(&m_mutex);
    m_urls.clear();
}

void NetworkRequestLog::record(const QUrl &url)
{
    const QMutexLocker locker(&m_mutex);
    m_urls.append(url.toString());
}
