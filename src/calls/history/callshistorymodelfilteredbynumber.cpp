/*
 * Narrows the calls filter to rows whose contact number equals one of the given numbers, compared
 * as PhoneNumberString values; the one-number constructor builds a one-element list and delegates.
 */
#include "callshistorymodelfilteredbynumber.h"

#include "historymodel.h"

CallsHistoryModelFilteredByNumber::CallsHistoryModelFilteredByNumber(QAbstractItemModel *source,
                                                                     const QString &number, QObject *parent)
    : CallsHistoryModelFilteredByNumber(source, QList<QString> {number}, parent)
{ }

CallsHistoryModelFilteredByNumber::CallsHistoryModelFilteredByNumber(QAbstractItemModel *source,
                                                                     const QList<QString> &numbers,
                                                                     QObject *parent)
    : CallsFilteredHistoryModel(nullptr, parent)
{
    // The base is built with a null source, so no filtering runs before this list is filled; an
    // empty list makes the any_of below false for every row.
    for (const QString &number : numbers)
        m_numbers.append(PhoneNumberString(number));
    // The numbers first: the first filtering already follows them.
    setSourceModel(source);
}

bool CallsHistoryModelFilteredByNumber::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // The calls check comes first, so a message row is rejected before its number is read.
    if (!CallsFilteredHistoryModel::filterAcceptsRow(sourceRow, sourceParent))
        return false;
    const QString number =
        sourceModel()->index(sourceRow, 0, sourceParent).data(HistoryModel::ContactNumberRole).toString();
    // Each wanted number is compared with the row's text through PhoneNumberString's equality, not
    // as plain strings.
    return std::any_of(m_numbers.cbegin(), m_numbers.cend(),
                       [&number](const PhoneNumberString &wanted) { return wanted == number; });
}
