/*
 * Gives the item-model base a flat, one-column shape. Indexes exist only at the root, so every
 * valid index is a leaf. Drops are decoded from the model's first MIME type without taking the
 * write lock.
 */
#include "safethreadabstractlistmodel.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QStringList>

#include <climits>

SafeThreadAbstractListModel::SafeThreadAbstractListModel(QObject *parent)
    : SafeThreadAbstractItemModel(parent)
{ }

QModelIndex SafeThreadAbstractListModel::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex checks the row and column against rowCount and columnCount of the parent. A valid
    // parent has zero columns, so children are never created.
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QModelIndex SafeThreadAbstractListModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

// The given index is not needed: in a flat list a sibling is just the root-level index at that row
// and column.
QModelIndex SafeThreadAbstractListModel::sibling(int row, int column, const QModelIndex &) const
{
    return index(row, column);
}

int SafeThreadAbstractListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

bool SafeThreadAbstractListModel::hasChildren(const QModelIndex &parent) const
{
    return parent.isValid() ? false : (rowCount() > 0);
}

Qt::ItemFlags SafeThreadAbstractListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = SafeThreadAbstractItemModel::flags(index);
    if (index.isValid())
        result |= Qt::ItemNeverHasChildren;
    return result;
}

// Qt's list drop, without holding the write lock across it: it reads the model
// (read lock, which a thread holding the write lock cannot take) and changes it
// through setItemData and insertRows, which lock and announce on their own.
bool SafeThreadAbstractListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                               int column, const QModelIndex &parent)
{
    if (!data || !(action == Qt::CopyAction || action == Qt::MoveAction))
        return false;

    const QStringList types = mimeTypes();
    if (types.isEmpty())
        return false;
    const QString format = types.at(0);
    if (!data->hasFormat(format))
        return false;

    QByteArray encoded = data->data(format);
    QDataStream stream(&encoded, QIODevice::ReadOnly);

    // A drop onto an item rather than between rows overwrites existing rows and keeps the dragged
    // rows' spacing. Rows 5, 6 and 7 dropped on row 2 land on rows 2, 3 and 4. A target past the
    // last row is skipped, and only cells from the leftmost dragged column are used.
    if (parent.isValid() && row == -1 && column == -1) {
        struct Item
        {
            int row;
            int column;
            QMap<int, QVariant> roles;
        };
        QList<Item> items;
        int top = INT_MAX;
        int left = INT_MAX;
        while (!stream.atEnd()) {
            Item item;
            stream >> item.row >> item.column >> item.roles;
            // A short or corrupt record ends the reading; records already read are still applied.
            if (stream.status() != QDataStream::Ok)
                break;
            top = qMin(item.row, top);
            left = qMin(item.column, left);
            items.append(item);
        }
        for (const Item &item : std::as_const(items)) {
            if (item.column != left)
                continue;
            const int target = item.row - top + parent.row();
            if (hasIndex(target, 0))
                setItemData(index(target, 0), item.roles);
        }
        return true;
    }

    // A between-row drop with no row given appends at the end.
    if (row == -1)
        row = rowCount(parent);
    return decodeData(row, column, parent, stream);
}
