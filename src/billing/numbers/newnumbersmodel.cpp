/*
 * Lists the numbers on offer by role. Every read takes the base class's read lock, so views may
 * query while update swaps the list. update runs the reset in the model's thread through
 * applyInModelThread and holds the write lock only for the assignment between beginResetModel and
 * endResetModel.
 */
#include "newnumbersmodel.h"

#include <QReadLocker>
#include <QWriteLocker>

NewNumbersModel::NewNumbersModel(QObject *parent)
    : SafeThreadAbstractListModel(parent)
{ }

int NewNumbersModel::rowCount(const QModelIndex &parent) const
{
    QReadLocker lock(locker());
    return parent.isValid() ? 0 : int(m_numbers.size());
}

QVariant NewNumbersModel::data(const QModelIndex &index, int role) const
{
    QReadLocker lock(locker());
    // A null entry answers nothing rather than being dereferenced.
    if (!index.isValid() || index.row() >= m_numbers.size() || !m_numbers.at(index.row()))
        return {};
    const NewNumber &number = *m_numbers.at(index.row());
    switch (role) {
    case roleNumber:
        return number.number();
    case roleType:
        return number.type();
    case roleLicenseFee:
        // Prices go out wrapped in their own type, not converted to text.
        return QVariant::fromValue(number.licenseFee());
    case roleInitialPayment:
        return QVariant::fromValue(number.initialPayment());
    case roleMgp:
        return QVariant::fromValue(number.mgp());
    default:
        return {};
    }
}

QHash<int, QByteArray> NewNumbersModel::roleNames() const
{
    return {{roleNumber, "roleNumber"},
            {roleType, "roleType"},
            {roleLicenseFee, "roleLicenseFee"},
            {roleInitialPayment, "roleInitialPayment"},
            {roleMgp, "roleMgp"}};
}

void NewNumbersModel::update(const NewNumber::NewNumberList &phoneNumbers)
{
    // The list is captured by value, so the queued lambda does not depend on the caller's
    // argument.
    applyInModelThread([this, phoneNumbers] {
        beginResetModel();
        {
            // The lock is scoped to the assignment, so the reads that endResetModel sets off do
            // not meet a held write lock.
            QWriteLocker lock(locker());
            m_numbers = phoneNumbers;
        }
        endResetModel();
    });
}
