#pragma once

#include "viewmodelbase.h"

#include <QString>

namespace ViewModel {

// The page that shows the card-payment gateway: it watches the page's
// address for the gateway's hand-back to the operator's return page and then
// marks the payment done, once.
class PaymentsCard : public Base
{
    Q_OBJECT
    Q_PROPERTY(bool paymentDone READ paymentDone NOTIFY paymentDoneChanged)

public:
    enum MessageType { MessageWrong = 0, MessageSuccessfully = 1 };
    Q_ENUM(MessageType)

    explicit PaymentsCard(QObject *parent = nullptr);

    bool backKeyPressed() override;

    bool paymentDone() const { return m_paymentDone; }
    // Turns the flag on; it never turns off again.
    void setPaymentDone();

    // The host of the operator's page to which the gateway returns.
    static QString returnHost();

Q_SIGNALS:
    void hideMe();
    void backKey();
    void paymentsToProfile();
    void paymentDoneChanged(bool done);

public Q_SLOTS:
    void checkUrl(QString url);

private:
    bool m_paymentDone = false;
};

} // namespace ViewModel
