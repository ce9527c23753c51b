#pragma once

#include "safethreadabstractlistmodel.h"

#include <QHash>
#include <QList>
#include <QString>

// Several list models shown as one read-only list: the rows of the first
// source, then those of the second, and so on. Roles are merged by name; two
// roles of its own tell each row's source ("model_index") and the name that
// source was added under ("model_name").
//
// The union lives in the thread of its sources and relays their notifications
// synchronously, so a view of the union sees every change announced around it.
// It does not own its sources; each must outlive the union.
class SafeThreadAbstractListUnionModel : public SafeThreadAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        ModelIndexRole = Qt::UserRole + 1,
        ModelNameRole = Qt::UserRole + 2,
    };

    Q_INVOKABLE explicit SafeThreadAbstractListUnionModel(QObject *parent = nullptr);

    // Appends a source under a name, announced as a reset of the union. A
    // source that lives in another thread is refused: its notifications would
    // reach the union queued, after the source already changed.
    bool addModel(QAbstractItemModel *model, const QString &name);

    int mapRoleToOrig(int role, int modelIndex) const;
    bool getModelAndIndexByUnionIndex(int unionIndex, int &row, QAbstractItemModel *&model) const;
    int getIndexOffsetByModel(QAbstractItemModel *model) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QMap<int, QVariant> itemData(const QModelIndex &index) const override;
    bool setItemData(const QModelIndex &index, const QMap<int, QVariant> &roles) override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool insertColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override;
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;
    bool moveColumns(const QModelIndex &sourceParent, int sourceColumn, int count,
                     const QModelIndex &destinationParent, int destinationChild) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    QModelIndex buddy(const QModelIndex &index) const override;

protected:
    // Rebuilds the role table and the role map; the caller holds the write lock.
    void createRoleMaping();

private slots:
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                       const QList<int> &roles = QList<int>());
    void onModelAboutToBeReset();
    void onModelReset();
    void onRowsAboutToBeInserted(const QModelIndex &parent, int start, int end);
    void onRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void onRowsAboutToBeMoved(const QModelIndex &parentSource, int first, int last,
                              const QModelIndex &parentDest, int destination);
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);
    void onRowsMoved(const QModelIndex &parent, int start, int end, const QModelIndex &destination, int row);

private:
    int senderOffset() const;

    QList<QAbstractItemModel *> m_models;
    QHash<QAbstractItemModel *, QString> m_modelNames;
    QHash<int, QByteArray> m_roles;
    // Source position (-1 for the union's own roles) -> union role -> source role.
    QHash<int, QHash<int, int>> m_roleMap;
    // Source position -> source role -> union role, to carry changed roles over.
    QHash<int, QHash<int, int>> m_reverseRoleMap;
};
