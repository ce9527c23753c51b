/*
 * Holds the monthly fee total and its per-product charges for a page. The charge list is mirrored
 * into a ChargesModel that the view model owns, and the back key is turned into a backKey signal.
 */
#include "subscriptionfeeviewmodel.h"

#include "chargesmodel.h"
#include "connectors/subscriptionfeeconnector.h"

namespace ViewModel {

SubscriptionFee::SubscriptionFee(QObject *parent)
    : Base(parent)
    , m_charges(new ChargesModel(this))
{
    WireFrameConnector::SubscriptionFee connector(this);
}

QAbstractItemModel *SubscriptionFee::chargesModel() const
{
    return m_charges;
}

bool SubscriptionFee::backKeyPressed()
{
    Q_EMIT backKey();
    // Claims the key, so older view models never see it.
    return true;
}

void SubscriptionFee::setSubscriptionFee(const Money &subscriptionFee)
{
    if (m_subscriptionFee == subscriptionFee)
        return;
    m_subscriptionFee = subscriptionFee;
    Q_EMIT subscriptionFeeChanged(m_subscriptionFee);
}

void SubscriptionFee::setChargeList(const Charge::ChargeList &chargeList)
{
    // The same charge objects in the same order: nothing to show anew.
    if (m_chargeList == chargeList)
        return;
    m_chargeList = chargeList;
    // The rows are rebuilt before the signal, so a listener already sees them.
    m_charges->update(m_chargeList);
    Q_EMIT chargeListChanged(m_chargeList);
}

} // namespace ViewModel
