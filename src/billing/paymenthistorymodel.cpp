/*
 * Serves the payment list to views as three roles: the amount, the day, and a month section, each
 * built from a payment when it is asked for. setPaymentList runs the replacement through
 * applyInModelThread and swaps the whole list under the write lock, between the reset
 * notifications. rowCount and data read under the read lock. data copies the row's pointer out
 * under the lock and formats it after the lock is released.
 */
#include "paymenthistorymodel.h"

#include "money.h"

#include <QReadLocker>
#include <QWriteLocker>

namespace {

// Maps a month number from 1 to 12 to its translated abbreviation; any other value, such as the 0
// an invalid date reports, gives an empty string.
QString monthAbbreviation(int month)
{
    switch (month) {
    case 1:
        return PaymentHistoryModel::tr("Jan.");
    case 2:
        return PaymentHistoryModel::tr("Feb.");
    case 3:
        return PaymentHistoryModel::tr("Mar.");
    case 4:
        return PaymentHistoryModel::tr("Apr.");
    case 5:
        return PaymentHistoryModel::tr("May");
    case 6:
        return PaymentHistoryModel::tr("Jun.");
    case 7:
        return PaymentHistoryModel::tr("Jul.");
    case 8:
        return PaymentHistoryModel::tr("Aug.");
    case 9:
        return PaymentHistoryModel::tr("Sept.");
    case 10:
        return PaymentHistoryModel::tr("Oct.");
    case 11:
        return PaymentHistoryModel::tr("Nov.");
    case 12:
        return PaymentHistoryModel::tr("Dec.");
    default:
        return {};
    }
}

} // namespace

PaymentHistoryModel::PaymentHistoryModel(QObject *parent)
    : SafeThreadAbstractListModel(parent)
{ }

int PaymentHistoryModel::rowCount(const QModelIndex &parent) const
{
    QReadLocker lock(locker());
    // A flat list: only the invisible root has rows, and any child index has none.
    return parent.isValid() ? 0 : int(m_payments.size());
}

QVariant PaymentHistoryModel::data(const QModelIndex &index, int role) const
{
    JsonRpcApi::PaymentPtr_t payment;
    {
        QReadLocker lock(locker());
        // Rows out of range, including the -1 row of an invalid index, give an empty value instead
        // of reaching at().
        if (index.row() < 0 || index.row() >= m_payments.size())
            return {};
        payment = m_payments.at(index.row());
    }
    // A null entry in the list gives an empty value for every role.
    if (!payment)
        return {};
    switch (role) {
    case roleAmount:
        return QVariant::fromValue(Money(payment->amount(), Money::RUB));
    case roleDate:
        return payment->dateTime().toString(QStringLiteral("dd.MM.yyyy"));
    case roleSectionName:
        // The section text is the month's abbreviation followed by a space and the four-digit
        // year, so all payments of one month share one section.
        return monthAbbreviation(payment->dateTime().date().month())
            + payment->dateTime().toString(QStringLiteral(" yyyy"));
    default:
        return {};
    }
}

QHash<int, QByteArray> PaymentHistoryModel::roleNames() const
{
    return {{roleAmount, "roleAmount"}, {roleDate, "roleDate"}, {roleSectionName, "roleSectionName"}};
}

void PaymentHistoryModel::setPaymentList(const JsonRpcApi::PaymentList &payments)
{
    // The list is captured by copy, so the lambda does not depend on the caller's reference
    // staying valid.
    applyInModelThread([this, payments] {
        // The reset brackets the swap, so views drop their rows before the list changes and read
        // them again afterwards.
        beginResetModel();
        {
            QWriteLocker lock(locker());
            m_payments = payments;
        }
        endResetModel();
    });
}
