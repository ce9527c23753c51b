/*
 * Exposes shared bundle records to QML. data() answers a bundle's own fields directly, the two
 * periods-fee roles from its subscription-fee line, and every other role through a table that maps
 * a role to a named line and one of its three fields. update() swaps the rows whole, handing them
 * to the base model for a reset.
 */
#include "bundlesmodel.h"

namespace {

// Line names looked up in a bundle; each serves the value, name and unit roles of one figure, and
// the subscription fee also feeds the periods-fee roles.
const char kSubscriptionFee[] = "license_fee";
const char kCityNumbers[] = "did_number";
const char kFreeMinutes[] = "free_out_minutes_count";
const char kWorkplaces[] = "vpbx";
const char kActivation[] = "initial_payment";
const char kMgp[] = "mgp";

enum class Field { Value, Name, Unit };

// Which line of the bundle, and which field of it, each figure role reads.
struct FigureRole
{
    int role;
    const char *srcName;
    Field field;
};

// Eighteen entries, one per figure role; order does not matter, since figure() searches the whole
// table.
const FigureRole kFigureRoles[] = {
    {BundlesModel::roleSubscriptionFeeValue, kSubscriptionFee, Field::Value},
    {BundlesModel::roleCityNumbersValue, kCityNumbers, Field::Value},
    {BundlesModel::roleFreeMinutesValue, kFreeMinutes, Field::Value},
    {BundlesModel::roleWorkplacesValue, kWorkplaces, Field::Value},
    {BundlesModel::roleSubscriptionFeeName, kSubscriptionFee, Field::Name},
    {BundlesModel::roleCityNumbersName, kCityNumbers, Field::Name},
    {BundlesModel::roleFreeMinutesName, kFreeMinutes, Field::Name},
    {BundlesModel::roleWorkplacesName, kWorkplaces, Field::Name},
    {BundlesModel::roleSubscriptionFeeUnit, kSubscriptionFee, Field::Unit},
    {BundlesModel::roleCityNumbersUnit, kCityNumbers, Field::Unit},
    {BundlesModel::roleFreeMinutesUnit, kFreeMinutes, Field::Unit},
    {BundlesModel::roleWorkplacesUnit, kWorkplaces, Field::Unit},
    {BundlesModel::roleActivationValue, kActivation, Field::Value},
    {BundlesModel::roleMgpValue, kMgp, Field::Value},
    {BundlesModel::roleActivationName, kActivation, Field::Name},
    {BundlesModel::roleMgpName, kMgp, Field::Name},
    {BundlesModel::roleActivationUnit, kActivation, Field::Unit},
    {BundlesModel::roleMgpUnit, kMgp, Field::Unit},
};

// The figure of a figure role: an empty text when the bundle lacks the line;
// an invalid value for any other role.
QVariant figure(const Bundle &bundle, int role)
{
    // A linear search: for roleFreeMinutesUnit it stops at the eleventh entry, looks up the
    // free_out_minutes_count line and returns its unit name.
    for (const FigureRole &figureRole : kFigureRoles) {
        if (figureRole.role != role)
            continue;
        const ValueOfBundle::ValueOfBundlePtr line = bundle.value(QLatin1String(figureRole.srcName));
        if (!line)
            return QString();
        switch (figureRole.field) {
        case Field::Value:
            return line->value();
        case Field::Name:
            return line->name();
        case Field::Unit:
            return line->unitName();
        }
    }
    // Reached only for a role absent from the table, such as one beyond rolePeriodsFee.
    return {};
}

} // namespace

BundlesModel::BundlesModel(QObject *parent)
    : SharedRowsListModel(parent)
{ }

int BundlesModel::rowCount(const QModelIndex &parent) const
{
    return SharedRowsListModel::rowCount(parent);
}

QVariant BundlesModel::data(const QModelIndex &index, int role) const
{
    // rowAt takes the read lock and returns null for a row outside the list, so a stale index
    // reads as nothing.
    const Bundle::BundlePtr bundle = rowAt(index);
    if (!bundle)
        return {};
    switch (role) {
    case roleName:
        return bundle->name();
    case roleTitle:
        return bundle->title();
    case roleSubTitle:
        return bundle->subTitle();
    case roleDescription:
        return bundle->description();
    case roleTransfer:
        return bundle->transfer();
    case roleArchive:
        return bundle->archive();
    case roleValuesListModel:
        // The role is named for QML but carries no value here.
        return {};
    case roleIsContainsPeriodsFee: {
        const ValueOfBundle::ValueOfBundlePtr fee = bundle->value(QLatin1String(kSubscriptionFee));
        // Without a subscription-fee line the bundle reads as having no periods fee, and the next
        // role as an empty map.
        return fee ? fee->isContainsPeriodsFee() : false;
    }
    case rolePeriodsFee: {
        const ValueOfBundle::ValueOfBundlePtr fee = bundle->value(QLatin1String(kSubscriptionFee));
        return fee ? fee->periodsFee() : QVariantMap();
    }
    default:
        return figure(*bundle, role);
    }
}

QHash<int, QByteArray> BundlesModel::roleNames() const
{
    // Each QML role name is the enum name itself, so QML's roleName reads Roles::roleName.
    return {{roleName, "roleName"},
            {roleTitle, "roleTitle"},
            {roleSubTitle, "roleSubTitle"},
            {roleDescription, "roleDescription"},
            {roleTransfer, "roleTransfer"},
            {roleArchive, "roleArchive"},
            {roleSubscriptionFeeValue, "roleSubscriptionFeeValue"},
            {roleCityNumbersValue, "roleCityNumbersValue"},
            {roleFreeMinutesValue, "roleFreeMinutesValue"},
            {roleWorkplacesValue, "roleWorkplacesValue"},
            {roleSubscriptionFeeName, "roleSubscriptionFeeName"},
            {roleCityNumbersName, "roleCityNumbersName"},
            {roleFreeMinutesName, "roleFreeMinutesName"},
            {roleWorkplacesName, "roleWorkplacesName"},
            {roleSubscriptionFeeUnit, "roleSubscriptionFeeUnit"},
            {roleCityNumbersUnit, "roleCityNumbersUnit"},
            {roleFreeMinutesUnit, "roleFreeMinutesUnit"},
            {roleWorkplacesUnit, "roleWorkplacesUnit"},
            {roleValuesListModel, "roleValuesListModel"},
            {roleActivationValue, "roleActivationValue"},
            {roleMgpValue, "roleMgpValue"},
            {roleActivationName, "roleActivationName"},
            {roleMgpName, "roleMgpName"},
            {roleActivationUnit, "roleActivationUnit"},
            {roleMgpUnit, "roleMgpUnit"},
            {roleIsContainsPeriodsFee, "roleIsContainsPeriodsFee"},
            {rolePeriodsFee, "rolePeriodsFee"}};
}

void BundlesModel::update(const Bundle::BundleList &bundles)
{
    // The rows are captured by value into the reset, which the base class runs in the model's
    // thread; views see one full reset rather than row inserts.
    replaceRows(bundles);
}
