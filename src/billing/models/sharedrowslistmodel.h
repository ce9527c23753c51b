#pragma once

#include "safethreadabstractlistmodel.h"

#include <QList>
#include <QReadLocker>
#include <QWriteLocker>

// A list model of shared records, one row each, replaced whole by its owner.
// Lives in the thread of its views: a replacement from another thread is
// carried out there, and the views see it announced around the change.
// Subclasses give the roles; rows they read are taken under the read lock.
template<typename Item> class SharedRowsListModel : public SafeThreadAbstractListModel
{
public:
    using SafeThreadAbstractListModel::SafeThreadAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        QReadLocker lock(locker());
        return parent.isValid() ? 0 : int(m_rows.size());
    }

protected:
    void replaceRows(const QList<Item> &rows)
    {
        applyInModelThread([this, rows] {
            beginResetModel();
            {
                QWriteLocker lock(locker());
                m_rows = rows;
            }
            endResetModel();
        });
    }

    // The record of the index's row; null for a row outside the list.
    Item rowAt(const QModelIndex &index) const
    {
        QReadLocker lock(locker());
        if (index.row() < 0 || index.row() >= m_rows.size())
            return {};
        return m_rows.at(index.row());
    }

private:
    QList<Item> m_rows;
};
