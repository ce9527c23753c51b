#include "definednumbersmodel.h"

DefinedNumbersModel::DefinedNumbersModel(QObject *parent)
    : CurrentNumberListModel(parent)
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

void DefinedNumbersModel::setCurrentNumberValue(const QString &value)
{
    const int row = int(m_numbers.indexOf(value));
    // A number the list does not hold is no choice: falling back to the
    // first row would show (and save) a number nobody chose.
    if (row < 0)
        clearCurrentRow();
    else
        setCurrentIndex(row);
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
