#pragma once

#include "charge.h"
#include "sharedrowslistmodel.h"

// The customer's monthly charges, one row per product. The charges screen
// shares its row delegate with the bundle description, so the product's
// title is given under the name role as well, and the unit role is empty
// (the amount text carries its currency).
class ChargesModel : public SharedRowsListModel<Charge::ChargePtr>
{
    Q_OBJECT

public:
    enum Roles {
        roleName = Qt::UserRole + 1,
        roleTitle,
        roleValue,
        roleUnitName,
    };

    explicit ChargesModel(QObject *parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

public Q_SLOTS:
    void update(const Charge::ChargeList &charges);
};
