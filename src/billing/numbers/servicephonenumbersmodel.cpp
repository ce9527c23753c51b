/*
 * Lists the service numbers by role under the base class's read lock and keeps two sets of number
 * texts beside the list: numbers marked for deletion and numbers being added. update and
 * setDeleatingNumber run in the model's thread through applyInModelThread and take the write lock
 * only around their changes, so the model signals go out unlocked. A deletion mark shows on a row
 * only while that number is not yet Deleted.
 */
#include "servicephonenumbersmodel.h"

#include "moneyformatter.h"

#include <QReadLocker>
#include <QWriteLocker>

namespace {
// Dates show a two-digit year.
const QString kDateFormat = QStringLiteral("dd.MM.yy");
} // namespace

ServicePhoneNumbersModel::ServicePhoneNumbersModel(QObject *parent)
    : SafeThreadAbstractListModel(parent)
{ }

int ServicePhoneNumbersModel::rowCount(const QModelIndex &parent) const
{
    QReadLocker lock(locker());
    return parent.isValid() ? 0 : int(m_numbers.size());
}

QVariant ServicePhoneNumbersModel::data(const QModelIndex &index, int role) const
{
    QReadLocker lock(locker());
    if (!index.isValid() || index.row() >= m_numbers.size() || !m_numbers.at(index.row()))
        return {};
    const ServicePhoneNumber &number = *m_numbers.at(index.row());
    switch (role) {
    case roleNumber:
        return number.number();
    case roleCost:
        // An empty cost shows no text; otherwise the formatted amount is followed by "/" and the
        // translated month abbreviation.
        if (number.cost().isEmpty())
            return QString();
        return MoneyFormatter().format(QStringLiteral("%1"), number.cost(), MoneyFormatter::FormatDefault)
            + QLatin1Char('/') + tr("mo.");
    case roleDescription:
        return number.description();
    case roleStatus:
        return int(number.status());
    case roleDeleating:
        // A mark set for a number the server already reports as deleted no longer shows.
        return number.status() != ServicePhoneNumber::Deleted && m_deleatingNumbers.contains(number.number());
    case roleDeleateTime:
        return number.deleteTime().toString(kDateFormat);
    case roleForSection:
        // Active rows share one empty section key, while every other row forms its own section
        // keyed by its number.
        return number.status() == ServicePhoneNumber::Active ? QString() : number.number();
    case roleStatusText:
        return statusText(number);
    default:
        return {};
    }
}

QHash<int, QByteArray> ServicePhoneNumbersModel::roleNames() const
{
    return {{roleNumber, "roleNumber"},           {roleCost, "roleCost"},
            {roleDescription, "roleDescription"}, {roleStatus, "roleStatus"},
            {roleDeleating, "roleDeleating"},     {roleDeleateTime, "roleDeleateTime"},
            {roleForSection, "roleForSection"},   {roleStatusText, "roleStatusText"}};
}

QString ServicePhoneNumbersModel::statusText(const ServicePhoneNumber &number)
{
    switch (number.status()) {
    case ServicePhoneNumber::Adding:
        return tr("Reserving the number in progress");
    case ServicePhoneNumber::Active:
        // Active numbers carry no status line.
        return tr("");
    case ServicePhoneNumber::Reserved:
        return tr("The number is reserved");
    case ServicePhoneNumber::Blocked:
        return tr("The number is blocked");
    case ServicePhoneNumber::Deleted:
        return tr("The number will be deleted from ") + number.deleteTime().toString(kDateFormat);
    default:
        // A status outside the known ones shows its integer value.
        return tr("Unknown status: %1").arg(int(number.status()));
    }
}

void ServicePhoneNumbersModel::update(const ServicePhoneNumber::ServicePhoneNumberList &phoneNumbers)
{
    applyInModelThread([this, phoneNumbers] {
        QSet<QString> notDeleted;
        for (const ServicePhoneNumber::ServicePhoneNumberPtr &number : phoneNumbers) {
            // Null entries are skipped when the surviving numbers are collected.
            if (number && number->status() != ServicePhoneNumber::Deleted)
                notDeleted.insert(number->number());
        }
        beginResetModel();
        {
            QWriteLocker lock(locker());
            // Marks survive only for numbers still listed and not deleted. For example, marks {A,
            // B} with A active and B deleted leave {A}.
            m_deleatingNumbers.intersect(notDeleted);
            m_numbers = phoneNumbers;
        }
        endResetModel();
    });
}

void ServicePhoneNumbersModel::setDeleatingNumber(const QString &number)
{
    applyInModelThread([this, number] {
        int rows = 0;
        {
            QWriteLocker lock(locker());
            m_deleatingNumbers.insert(number);
            // The size is read under the lock, which is released before the signal.
            rows = int(m_numbers.size());
        }
        if (rows > 0)
            Q_EMIT dataChanged(index(0), index(rows - 1), {});
    });
}

void ServicePhoneNumbersModel::setAddingNumber(const QString &number)
{
    // Unlike the other slots this one runs in the caller's thread, with the write lock alone
    // guarding the set.
    QWriteLocker lock(locker());
    m_addingNumbers.insert(number);
}
