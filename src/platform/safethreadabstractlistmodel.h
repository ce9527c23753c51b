#pragma once

#include "safethreadabstractitemmodel.h"

// The list flavour of SafeThreadAbstractItemModel: one column, no children.
// Subclasses give rowCount and data, each under the read lock of locker().
class SafeThreadAbstractListModel : public SafeThreadAbstractItemModel
{
    Q_OBJECT

public:
    explicit SafeThreadAbstractListModel(QObject *parent = nullptr);

    QModelIndex index(int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    using QObject::parent;
    QModelIndex sibling(int row, int column, const QModelIndex &idx) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
};
