#pragma once

#include "accessoractionbase.h"

#include <QJsonObject>
#include <QString>

class AccountsModel;

namespace Interactor::Action {

// The signed address of the card-payment gateway's page for topping up the
// current account by amount whole roubles, with the merchant that serves the
// account's billing and customer type: the first matching entry of the
// merchants file. Exactly one report per run: paymentLink() or failed() (no
// current account, an unreadable or malformed file, no matching entry, or an
// amount of 0 or less, which no page is signed for).
class IA_GetPaymentLink : public SingleAccessorActionBase<AccountsModel>
{
    Q_OBJECT

public:
    static const QString MerchantsFile;
    // The operator's page the gateway returns to after a payment.
    static const QString ReturnUrl;

    explicit IA_GetPaymentLink(int amount, const QString &merchantsFile = MerchantsFile);

Q_SIGNALS:
    void paymentLink(QString link);
    void failed();

protected:
    void run(AccountsModel &accounts) override;

private:
    const int m_amount;
    const QString m_merchantsFile;
};

// The payment page of the merchant entry for a top-up of amount roubles of the
// personal account; empty when none can be signed. Neither the merchant's
// key nor the signed address reaches the log.
QString createUrl(int amount, const QString &personalAccount, const QJsonObject &entry);

} // namespace Interactor::Action
