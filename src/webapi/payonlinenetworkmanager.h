#pragma once

#include "netapibase.h"

namespace XmlRpcApi {

class PayOnlineResponseBase;

// Posts card-payment gateway calls on the shared network manager and hands
// each answer to its call. It retries nothing: a call reports once, through
// the call's own signals.
//
// Thread contract: lives on the interactor worker thread, the thread of the
// shared network manager; calls are sent and answered there.
class PayOnlineNetworkManager : public NetApiBase
{
    Q_OBJECT

public:
    explicit PayOnlineNetworkManager(QObject *parent = nullptr);

    // The call must live until it has reported; a call without a usable
    // endpoint is not posted and reports an error from the event loop.
    void sendRequest(PayOnlineResponseBase *call);
};

} // namespace XmlRpcApi
