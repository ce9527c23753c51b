/*
 * Holds one payment of the history as a read-only value. Amount, moment and currency are fixed at
 * construction and can only be read back, and payments are passed around as shared pointers and
 * lists of them.
 */
#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

namespace JsonRpcApi {

// One payment of the payment history.
class Payment
{
public:
    Payment(double amount, const QDateTime &dateTime, const QString &currency);

    double amount() const { return m_amount; }
    QDateTime dateTime() const { return m_dateTime; }
    QString currency() const { return m_currency; }

private:
    double m_amount;
    QDateTime m_dateTime;
    QString m_currency;
};

using PaymentPtr_t = QSharedPointer<Payment>;
using PaymentList = QList<PaymentPtr_t>;

} // namespace JsonRpcApi

// Declared so that a shared payment, and a list of them, can be held in a QVariant.
Q_DECLARE_METATYPE(JsonRpcApi::PaymentPtr_t)
Q_DECLARE_METATYPE(JsonRpcApi::PaymentList)
