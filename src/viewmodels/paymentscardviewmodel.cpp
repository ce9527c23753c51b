#include "paymentscardviewmodel.h"

#include "connectors/paymentscardconnector.h"
#include "getpaymentlink.h"
#include "viewmodelslog.h"

#include <QUrl>
#include <QUrlQuery>

namespace ViewModel {

PaymentsCard::PaymentsCard(QObject *parent)
    : Base(parent)
{
    WireFrameConnector::PaymentsCard connector(this);
}

bool PaymentsCard::backKeyPressed()
{
    Q_EMIT backKey();
    return true;
}

void PaymentsCard::setPaymentDone()
{
    if (m_paymentDone)
        return;
    m_paymentDone = true;
    Q_EMIT paymentDoneChanged(true);
}

QString PaymentsCard::returnHost()
{
    return QUrl(Interactor::Action::IA_GetPaymentLink::ReturnUrl).host();
}

void PaymentsCard::checkUrl(QString url)
{
    // Only the address's own query counts, and only a return address whose
    // host is the operator's: a page elsewhere that merely mentions the
    // operator's host in its address is no finished payment.
    const QUrlQuery query(QUrl(url, QUrl::TolerantMode));
    if (!query.hasQueryItem(QStringLiteral("returnUrl")))
        return;
    const QString returnUrl = query.queryItemValue(QStringLiteral("returnUrl"), QUrl::FullyDecoded);
    qCDebug(lcViewModels) << "returnUrl =" << returnUrl;
    const QUrl returnAddress(returnUrl, QUrl::StrictMode);
    if (!returnAddress.isValid() || returnAddress.host().compare(returnHost(), Qt::CaseInsensitive) != 0)
        return;
    qCDebug(lcViewModels) << "payment OK";
    setPaymentDone();
}

} // namespace ViewModel
