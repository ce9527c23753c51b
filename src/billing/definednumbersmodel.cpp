#include "definednumbersmodel.h"

#include "billinglog.h"
#include "phonenumberformatterregexp.h"

#include <QCoreApplication>

namespace {
const QString kDeviceNumbers = QStringLiteral("device_customer_numbers");
const QString kDefaultNumber = QStringLiteral("default_zel");
} // namespace

DefinedNumbersModel::DefinedNumbersModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

int DefinedNumbersModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_numbers.size());
}

QVariant DefinedNumbersModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_numbers.size())
        return {};
    const QString &number = m_numbers.at(index.row());
    switch (role) {
    case DefinedNumberNameRole:
        return displayName(number);
    case DefinedNumberValueRole:
        return number;
    default:
        return {};
    }
}

QHash<int, QByteArray> DefinedNumbersModel::roleNames() const
{
    return {{DefinedNumberNameRole, "defined_number_name"}, {DefinedNumberValueRole, "defined_number_value"}};
}

QString DefinedNumbersModel::displayName(const QString &number)
{
    if (number == kDeviceNumbers)
        return QCoreApplication::translate("QObject", "On the equipment");
    if (number == kDefaultNumber)
        return QCoreApplication::translate("QObject", "Default ZEL number");
    return PhoneNumberFormatterRegexp(number).visibleNumber;
}

QString DefinedNumbersModel::currentNumberName() const
{
    return hasCurrentRow() ? displayName(m_numbers.at(m_currentIndex)) : QString();
}

QString DefinedNumbersModel::currentNumberValue() const
{
    return hasCurrentRow() ? m_numbers.at(m_currentIndex) : QString();
}

void DefinedNumbersModel::setCurrentIndex(int index)
{
    if (index == m_currentIndex)
        return;
    if (index < 0 || index >= m_numbers.size()) {
        if (index != -1)
            qCDebug(lcBilling).noquote() << Q_FUNC_INFO << "invalid index";
        index = -1;
        if (m_currentIndex == -1)
            return;
    }
    m_currentIndex = index;
    Q_EMIT currentIndexChanged();
}

void DefinedNumbersModel::setCurrentNumberValue(const QString &value)
{
    setCurrentIndex(int(m_numbers.indexOf(value)));
}

void DefinedNumbersModel::setDefinedNumbers(const QStringList &definedNumbers)
{
    if (definedNumbers == m_numbers)
        return;
    const bool countChanges = definedNumbers.size() != m_numbers.size();
    beginResetModel();
    m_numbers = definedNumbers;
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
    // The current row may now name another number.
    Q_EMIT currentIndexChanged();
}
