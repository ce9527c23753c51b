#pragma once

#include "netapibase.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

// Calls to the web (API or gateway) under way on the shared network manager,
// answered or not: a test that nothing goes out, or that an answer has come
// and gone, reads it instead of waiting out a window.
inline qsizetype webExchangesRunning()
{
    return NetApiBase::netManager()->findChildren<QNetworkReply *>().size();
}
