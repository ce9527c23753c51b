#pragma once

#include "newnumber.h"
#include "safethreadabstractlistmodel.h"

// The numbers on offer in the chosen region, in the server's order, with
// their prices as Money.
class NewNumbersModel : public SafeThreadAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        roleNumber = Qt::UserRole + 1,
        roleType,
        roleLicenseFee,
        roleInitialPayment,
        roleMgp,
    };

    explicit NewNumbersModel(QObject *parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

public Q_SLOTS:
    void update(const NewNumber::NewNumberList &phoneNumbers);

private:
    NewNumber::NewNumberList m_numbers;
};
