/*
 * Keeps (value, text) pairs and one current row index, which survives replaced rows as a bare
 * number. The current texts are read through hasCurrentRow, so an index past the rows reads as
 * empty strings.
 */
#include "drumlistmodel.h"

#include <algorithm>

DrumListModel::DrumListModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

int DrumListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: children of a valid parent have no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DrumListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case ValueRole:
        return row.first;
    case DisplayRole:
        return row.second;
    default:
        return {};
    }
}

QHash<int, QByteArray> DrumListModel::roleNames() const
{
    return {{DisplayRole, "display"}, {ValueRole, "value"}};
}

void DrumListModel::setModelData(const ModelData &modelData)
{
    // Measured before m_rows is replaced; countChanged fires only when the size differs.
    const bool countChanges = modelData.size() != m_rows.size();
    beginResetModel();
    m_rows = modelData;
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
    // The current row may now hold other texts.
    Q_EMIT currentIndexChanged();
    Q_EMIT currentDisplayTextChanged();
}

void DrumListModel::setDisplayTexts(const ModelData &rows)
{
    // Values are compared position by position: [(en, English), (de, German)] against [(en,
    // Englisch), (de, Deutsch)] matches, so only the texts change in place with no reset. A
    // reordered or resized list goes through setModelData instead.
    const bool sameValues = rows.size() == m_rows.size()
        && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(),
                      [](const Row &a, const Row &b) { return a.first == b.first; });
    if (!sameValues) {
        setModelData(rows);
        return;
    }
    // Identical rows emit nothing.
    if (rows == m_rows)
        return;
    m_rows = rows;
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {DisplayRole, Qt::DisplayRole});
    if (m_currentIndex >= 0)
        Q_EMIT currentDisplayTextChanged();
}

QString DrumListModel::currentValue() const
{
    return hasCurrentRow() ? m_rows.at(m_currentIndex).first : QString();
}

QString DrumListModel::currentDisplayText() const
{
    return hasCurrentRow() ? m_rows.at(m_currentIndex).second : QString();
}

int DrumListModel::indexOfValue(const QString &value) const
{
    // A linear search; with duplicate values the first row wins.
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).first == value)
            return row;
    }
    return -1;
}

QSet<QString> DrumListModel::valueSet() const
{
    QSet<QString> values;
    for (const Row &row : m_rows)
        values.insert(row.first);
    return values;
}

void DrumListModel::setCurrentValue(const QString &value)
{
    const int row = indexOfValue(value);
    // An unknown value or the already current row emits nothing.
    if (row < 0 || row == m_currentIndex)
        return;
    m_currentIndex = row;
    Q_EMIT currentIndexChanged();
    Q_EMIT currentDisplayTextChanged();
}

void DrumListModel::setCurrentIndex(int index)
{
    if (index == m_currentIndex)
        return;
    // For example, 5 with three rows becomes -1.
    m_currentIndex = index >= 0 && index < m_rows.size() ? index : -1;
    Q_EMIT currentIndexChanged();
    Q_EMIT currentDisplayTextChanged();
}
