#pragma once

#include "charge.h"
#include "money.h"
#include "viewmodelbase.h"

#include <QAbstractItemModel>

class ChargesModel;

namespace ViewModel {

// The breakdown of the monthly fee: the total and one row per product. The
// services screen hands both over as the page's properties.
class SubscriptionFee : public Base
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *chargesModel READ chargesModel NOTIFY chargesModelChanged)
    Q_PROPERTY(
        Money subscriptionFee READ subscriptionFee WRITE setSubscriptionFee NOTIFY subscriptionFeeChanged)
    Q_PROPERTY(Charge::ChargeList chargeList READ chargeList WRITE setChargeList NOTIFY chargeListChanged)

public:
    explicit SubscriptionFee(QObject *parent = nullptr);

    QAbstractItemModel *chargesModel() const;
    Money subscriptionFee() const { return m_subscriptionFee; }
    Charge::ChargeList chargeList() const { return m_chargeList; }

    bool backKeyPressed() override;

public Q_SLOTS:
    void setSubscriptionFee(const Money &subscriptionFee);
    void setChargeList(const Charge::ChargeList &chargeList);

Q_SIGNALS:
    // Made with the view model and never replaced.
    void chargesModelChanged(QAbstractItemModel *chargesModel);
    void subscriptionFeeChanged(const Money &subscriptionFee);
    void chargeListChanged(const Charge::ChargeList &chargeList);
    void hideMe();
    void backKey();

private:
    ChargesModel *m_charges;
    Money m_subscriptionFee;
    Charge::ChargeList m_chargeList;
};

} // namespace ViewModel
