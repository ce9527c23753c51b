#pragma once

#include "payment.h"
#include "safethreadabstractlistmodel.h"

// The payments of the payment history, one row each in the server's order,
// grouped by the page into sections of one month. Made, filled and read in
// the payments screen's thread; reads hold the read lock all the same, as
// every model of the program does.
class PaymentHistoryModel : public SafeThreadAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        roleAmount = Qt::UserRole + 1,
        roleDate,
        roleSectionName,
    };

    explicit PaymentHistoryModel(QObject *parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // roleAmount: a Money in roubles, whatever the payment's currency;
    // roleDate: "dd.MM.yyyy"; roleSectionName: the month's abbreviation and
    // the year, such as "Jan. 2024".
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

public Q_SLOTS:
    void setPaymentList(const JsonRpcApi::PaymentList &payments);

private:
    JsonRpcApi::PaymentList m_payments;
};
