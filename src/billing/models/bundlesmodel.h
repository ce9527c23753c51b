#pragma once

#include "bundle.h"
#include "sharedrowslistmodel.h"

// The tariff bundles of a plan list, one row each, with the figures that the
// plan cards show: the monthly fee, the city numbers, the free minutes, the
// workplaces, the activation payment and the MGP price. A figure the bundle
// lacks reads as an empty text.
class BundlesModel : public SharedRowsListModel<Bundle::BundlePtr>
{
    Q_OBJECT

public:
    enum Roles {
        roleName = Qt::UserRole + 1,
        roleTitle,
        roleSubTitle,
        roleDescription,
        roleTransfer,
        roleArchive,
        roleSubscriptionFeeValue,
        roleCityNumbersValue,
        roleFreeMinutesValue,
        roleWorkplacesValue,
        roleSubscriptionFeeName,
        roleCityNumbersName,
        roleFreeMinutesName,
        roleWorkplacesName,
        roleSubscriptionFeeUnit,
        roleCityNumbersUnit,
        roleFreeMinutesUnit,
        roleWorkplacesUnit,
        roleValuesListModel,
        roleActivationValue,
        roleMgpValue,
        roleActivationName,
        roleMgpName,
        roleActivationUnit,
        roleMgpUnit,
        roleIsContainsPeriodsFee,
        rolePeriodsFee,
    };

    explicit BundlesModel(QObject *parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

public Q_SLOTS:
    void update(const Bundle::BundleList &bundles);
};
