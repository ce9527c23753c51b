/*
 * Holds the client's backend name and resend policy; a change of backend is logged and announced
 * once.
 */
#include "jsonrpcapi.h"

#include "webapilog.h"

namespace JsonRpcApi::v2 {

JsonRpcApi::JsonRpcApi(QObject *parent)
    : NetApiBase(parent)
{ }

JsonRpcApi::~JsonRpcApi() = default;

QString JsonRpcApi::backendApi() const
{
    return m_backendApi;
}

void JsonRpcApi::setBackendApi(const QString &backendApi)
{
    // An unchanged name returns early, so backendApiChanged fires only on a real change.
    if (backendApi == m_backendApi)
        return;
    qCDebug(lcWebApi) << Q_FUNC_INFO << "switching billing to" << backendApi;
    m_backendApi = backendApi;
    Q_EMIT backendApiChanged(m_backendApi);
}

JsonRpcApi::ResendPolicy JsonRpcApi::resendPolicy() const
{
    return m_resendPolicy;
}

void JsonRpcApi::setResendPolicy(const ResendPolicy &policy)
{
    m_resendPolicy = policy;
}

} // namespace JsonRpcApi::v2
