#include "drumlistmodel.h"

#include <algorithm>

DrumListModel::DrumListModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

int DrumListModel::rowCount(const QModelIndex &parent) const
{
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
    case Qt::DisplayRole:
        return row.second;
    default:
        return {};
    }
}

QHash<int, QByteArray> DrumListModel::roleNames() const
{
    return {{ValueRole, "value"}, {DisplayRole, "display"}};
}

void DrumListModel::setRows(const QList<Row> &rows)
{
    beginResetModel();
    m_rows = rows;
    m_currentIndex = -1;
    endResetModel();
    Q_EMIT countChanged();
    Q_EMIT currentIndexChanged();
    Q_EMIT currentDisplayTextChanged();
}

void DrumListModel::setDisplayTexts(const QList<Row> &rows)
{
    const bool sameValues = rows.size() == m_rows.size()
        && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(),
                      [](const Row &a, const Row &b) { return a.first == b.first; });
    if (!sameValues) {
        setRows(rows);
        return;
    }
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
    return m_currentIndex >= 0 ? m_rows.at(m_currentIndex).first : QString();
}

QString DrumListModel::currentDisplayText() const
{
    return m_currentIndex >= 0 ? m_rows.at(m_currentIndex).second : QString();
}

int DrumListModel::indexOfValue(const QString &value) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).first == value)
            return row;
    }
    return -1;
}

void DrumListModel::setCurrentValue(const QString &value)
{
    const int row = indexOfValue(value);
    if (row >= 0)
        setCurrentIndex(row);
}

void DrumListModel::setCurrentIndex(int index)
{
    if (index < -1 || index >= m_rows.size() || index == m_currentIndex)
        return;
    m_currentIndex = index;
    Q_EMIT currentIndexChanged();
    Q_EMIT currentDisplayTextChanged();
}
