/*
 * Serves a report's rows to views by role. setModelData swaps the whole list inside a model reset,
 * and data reads one tuple field per role, so each column of a row gives the same values.
 */
#include "analyticstablemodel.h"

namespace {
constexpr int kColumns = 5;
} // namespace

AnalyticsTableModel::AnalyticsTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

void AnalyticsTableModel::setModelData(const QList<Row> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int AnalyticsTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int AnalyticsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant AnalyticsTableModel::data(const QModelIndex &index, int role) const
{
    // Indexes that are invalid, belong to another model or point past the last row get an empty
    // QVariant.
    if (!index.isValid() || index.model() != this || index.row() >= m_rows.size())
        return {};
    const auto &[name, workplaceId, incoming, outgoing, missed] = m_rows.at(index.row());
    switch (role) {
    case NameRole:
        return name;
    case WorkplaceIdRole:
        return workplaceId;
    case IncomingRole:
        return incoming;
    case OutgoingRole:
        return outgoing;
    case MissedRole:
        return missed;
    default:
        return {};
    }
}

QHash<int, QByteArray> AnalyticsTableModel::roleNames() const
{
    // Views address roles by these names, so the workplace id is read as aname_id, not
    // workplaceId.
    return {{NameRole, "name"},
            {WorkplaceIdRole, "aname_id"},
            {IncomingRole, "incoming"},
            {OutgoingRole, "outgoing"},
            {MissedRole, "missed"}};
}
