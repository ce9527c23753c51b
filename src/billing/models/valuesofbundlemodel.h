#pragma once

#include "sharedrowslistmodel.h"
#include "valueofbundle.h"

// The lines of one bundle, one row each: its prices, included products and
// allowances, as the bundle's description screen lists them.
class ValuesOfBundleModel : public SharedRowsListModel<ValueOfBundle::ValueOfBundlePtr>
{
    Q_OBJECT

public:
    using ValueOfBundlePtr = ValueOfBundle::ValueOfBundlePtr;

    enum Roles {
        roleName = Qt::UserRole + 1,
        roleGroupName,
        roleValue,
        roleUnitName,
        roleSrcName,
        roleIsContainsPeriodsFee2,
        rolePeriodsFee2,
    };

    explicit ValuesOfBundleModel(QObject *parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

public Q_SLOTS:
    void update(const QList<ValuesOfBundleModel::ValueOfBundlePtr> &values);
};
