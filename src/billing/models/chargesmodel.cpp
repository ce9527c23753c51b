/*
 * Serves charge records as rows; data() reads a record under the base model's lock and formats its
 * cost as money text.
 */
#include "chargesmodel.h"

#include "moneyformatter.h"

ChargesModel::ChargesModel(QObject *parent)
    : SharedRowsListModel(parent)
{ }

int ChargesModel::rowCount(const QModelIndex &parent) const
{
    return SharedRowsListModel::rowCount(parent);
}

QVariant ChargesModel::data(const QModelIndex &index, int role) const
{
    const Charge::ChargePtr charge = rowAt(index);
    if (!charge)
        return {};
    switch (role) {
    case roleName:
    case roleTitle:
        return charge->title();
    case roleValue:
        // A fresh formatter per call fills the cost into the single placeholder with the default
        // format.
        return MoneyFormatter().format(QStringLiteral("%1"), charge->cost(), MoneyFormatter::FormatDefault);
    case roleUnitName:
        return QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> ChargesModel::roleNames() const
{
    return {{roleName, "roleName"},
            {roleTitle, "roleTitle"},
            {roleValue, "roleValue"},
            {roleUnitName, "roleUnitName"}};
}

void ChargesModel::update(const Charge::ChargeList &charges)
{
    // The whole list is replaced at once, so views see a reset.
    replaceRows(charges);
}
