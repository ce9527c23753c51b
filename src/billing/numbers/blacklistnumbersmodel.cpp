/*
 * Keeps one shared record per blacklist mask, each with a selected flag and a deleting flag, and
 * exposes them by role. Each public edit finds the first record with the mask by a linear search,
 * then flips a flag or removes the row and signals only that change. hasSelected is cached.
 * Turning a flag on sets the cache directly, while turning one off or removing a row rescans all
 * records.
 */
#include "blacklistnumbersmodel.h"

#include "billinglog.h"

#include <algorithm>

BlacklistNumbersModel::BlacklistNumbersModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

int BlacklistNumbersModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : int(m_numbers.size());
}

QVariant BlacklistNumbersModel::data(const QModelIndex &index, int role) const
{
    // A stale index past the end answers nothing instead of reading out of range.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_numbers.size())
        return {};
    const BlacklistNumberPtr &record = m_numbers.at(index.row());
    switch (role) {
    case MaskRole:
        return record->mask;
    case SelectedRole:
        return record->selected;
    case DeletingRole:
        return record->deleting;
    default:
        return {};
    }
}

QHash<int, QByteArray> BlacklistNumbersModel::roleNames() const
{
    return {{MaskRole, "mask"}, {SelectedRole, "selected"}, {DeletingRole, "deleting"}};
}

void BlacklistNumbersModel::setBlacklist(const QList<QString> &masks)
{
    // None of the new rows starts selected, so the flag drops before the reset is even announced.
    setHasSelected(false);
    beginResetModel();
    m_numbers.clear();
    for (const QString &mask : masks)
        m_numbers.append(BlacklistNumberPtr::create(BlacklistNumber {mask}));
    endResetModel();
}

BlacklistNumbersModel::BlacklistNumberPtr
BlacklistNumbersModel::getBlacklistedNumber(const QString &mask) const
{
    const auto found =
        std::find_if(m_numbers.cbegin(), m_numbers.cend(),
                     [&mask](const BlacklistNumberPtr &record) { return record->mask == mask; });
    // With duplicate masks only the first record is found; a null pointer means no match.
    return found == m_numbers.cend() ? BlacklistNumberPtr() : *found;
}

void BlacklistNumbersModel::changed(const BlacklistNumberPtr &record, int role)
{
    // rowOf matches by pointer, so it finds this exact record even when masks repeat.
    const QModelIndex row = index(rowOf(record));
    Q_EMIT dataChanged(row, row, {role});
}

void BlacklistNumbersModel::select(const QString &mask)
{
    const BlacklistNumberPtr record = getBlacklistedNumber(mask);
    if (!record) {
        qCWarning(lcBilling) << "can't find selecting number";
        return;
    }
    record->selected = !record->selected;
    changed(record, SelectedRole);
    // Selecting can only make hasSelected true, so no scan is needed. Deselecting needs a scan
    // because other rows may still be selected.
    if (record->selected)
        setHasSelected(true);
    else
        checkHasSelected();
}

void BlacklistNumbersModel::deleting(const QString &mask)
{
    const BlacklistNumberPtr record = getBlacklistedNumber(mask);
    if (!record) {
        qCWarning(lcBilling) << "can't find deleting number";
        return;
    }
    record->deleting = !record->deleting;
    changed(record, DeletingRole);
}

void BlacklistNumbersModel::remove(const QString &mask)
{
    const BlacklistNumberPtr record = getBlacklistedNumber(mask);
    if (!record) {
        qCWarning(lcBilling) << "can't find removing number";
        return;
    }
    // The row is looked up by the record just found and used for both the removal signal and the
    // removal itself.
    const int row = rowOf(record);
    beginRemoveRows(QModelIndex(), row, row);
    m_numbers.removeAt(row);
    endRemoveRows();
    // The removed row may have been the only selected one.
    checkHasSelected();
}

void BlacklistNumbersModel::remove(const QList<QString> &masks)
{
    // Each mask is looked up afresh because every removal shifts the rows after it; an unknown
    // mask only logs.
    for (const QString &mask : masks)
        remove(mask);
}

QList<QString> BlacklistNumbersModel::getSelected() const
{
    QList<QString> selected;
    for (const BlacklistNumberPtr &record : m_numbers) {
        if (record->selected)
            selected.append(record->mask);
    }
    return selected;
}

void BlacklistNumbersModel::setHasSelected(bool hasSelected)
{
    // The signal goes out only on a real change.
    if (m_hasSelected == hasSelected)
        return;
    m_hasSelected = hasSelected;
    Q_EMIT hasSelectedChanged(hasSelected);
}

void BlacklistNumbersModel::checkHasSelected()
{
    setHasSelected(std::any_of(m_numbers.cbegin(), m_numbers.cend(),
                               [](const BlacklistNumberPtr &record) { return record->selected; }));
}
