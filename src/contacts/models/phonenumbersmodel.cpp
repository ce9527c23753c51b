/*
 * Exposes a list of phone-number records to QML as a flat list model, registered as ZEL.Model 1.0
 * PhoneNumbersModel. Null pointers are dropped on every way in, so data() can dereference each
 * stored entry without a check. setNumbers() replaces the whole list under a model reset, and
 * addNumber() appends one row with an insert notification.
 */
#include "phonenumbersmodel.h"

#include "typeregistrars.h"

namespace {
const QmlTypeRegistrar<PhoneNumbersModel> s_phoneNumbersModelQmlRegistrar("ZEL.Model", 1, 0,
                                                                          "PhoneNumbersModel");
}

PhoneNumbersModel::PhoneNumbersModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

PhoneNumbersModel::PhoneNumbersModel(const Numbers &numbers, QObject *parent)
    : QAbstractListModel(parent)
{
    for (const PhoneNumberConstPtr &number : numbers) {
        if (number)
            m_numbers.append(number);
    }
}

int PhoneNumbersModel::rowCount(const QModelIndex &parent) const
{
    // Flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_numbers.size());
}

QVariant PhoneNumbersModel::data(const QModelIndex &index, int role) const
{
    // Child indexes and rows out of range get an invalid variant.
    if (index.parent().isValid() || index.row() < 0 || index.row() >= m_numbers.size())
        return {};
    const PhoneNumberConstPtr &number = m_numbers.at(index.row());
    switch (role) {
    case PhoneIdRole:
        return index.row();
    case PhoneNumberRole:
        return QString(number->number());
    case PhoneDescriptionRole:
        return number->description();
    case PhoneTypeRole:
        // The enum goes out as an int so QML receives a plain number.
        return int(number->type());
    default:
        return {};
    }
}

QHash<int, QByteArray> PhoneNumbersModel::roleNames() const
{
    return {
        {PhoneIdRole, QByteArrayLiteral("phone_id")},
        {PhoneNumberRole, QByteArrayLiteral("phone_number")},
        {PhoneDescriptionRole, QByteArrayLiteral("phone_description")},
        {PhoneTypeRole, QByteArrayLiteral("phone_type")},
    };
}

void PhoneNumbersModel::setNumbers(const Numbers &numbers)
{
    // A reset rather than row removals and inserts, because the whole list is replaced at once.
    beginResetModel();
    m_numbers.clear();
    for (const PhoneNumberConstPtr &number : numbers) {
        if (number)
            m_numbers.append(number);
    }
    endResetModel();
}

void PhoneNumbersModel::addNumber(const PhoneNumberConstPtr &number)
{
    if (!number)
        return;
    // The new row goes at the end: with 3 numbers stored, it becomes row 3.
    const int row = int(m_numbers.size());
    beginInsertRows(QModelIndex(), row, row);
    m_numbers.append(number);
    endInsertRows();
}
