// The card-payment gateway's XML answers over arbitrary bodies, handed to the
// payment call as the network layer hands a finished answer over. Whatever
// the body, the call reports exactly once: a payment or an error.
#include "payonlineplatformpay.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QUrlQuery>

#include "fuzzbodyreply.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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
    FuzzBodyReply answer(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    call.onNetworkProcessFinished(&answer);
    if (outcomes != 1)
        std::abort();
    return 0;
}
