// The card-payment gateway's XML answers over arbitrary bodies, handed to the
// payment call as the network layer hands a finished answer over. Whatever
// the body, the call reports exactly once: a payment or an error.
#include "payonlineplatformpay.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QUrlQuery>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A finished HTTP answer holding `body`.
class GatewayBodyReply : public QNetworkReply
{
public:
    explicit GatewayBodyReply(const QByteArray &body)
        : m_body(body)
    {
        setOpenMode(QIODevice::ReadOnly);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
        setFinished(true);
    }

    void abort() override { }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_body.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = qMin(maxSize, qint64(m_body.size()) - m_read);
        if (count <= 0)
            return -1;
        std::memcpy(data, m_body.constData() + m_read, size_t(count));
        m_read += count;
        return count;
    }

private:
    QByteArray m_body;
    qint64 m_read = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_gatewayxml";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);

    XmlRpcApi::PayOnlinePlatformPay call(QUrlQuery(), nullptr);
    int outcomes = 0;
    QObject::connect(&call, &XmlRpcApi::PayOnlinePlatformPay::finished, [&outcomes] { ++outcomes; });
    QObject::connect(&call, &XmlRpcApi::PayOnlineResponseBase::error, [&outcomes] { ++outcomes; });
    GatewayBodyReply answer(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    call.onNetworkProcessFinished(&answer);
    if (outcomes != 1)
        std::abort();
    return 0;
}
