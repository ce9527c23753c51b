/*
 * Narrows the rows ContactsByKindModel accepts to a fixed list of identities.
 */
#include "contactsfilteredbyidentitiesmodel.h"

#include "contactfilterrow.h"

ContactsFilteredByIdentitiesModel::ContactsFilteredByIdentitiesModel(
    Model::Contacts::Kinds kind, const QList<Model::Contacts::Identity> &identities,
    const QString &searchText, QObject *parent)
    : ContactsByKindModel(kind, searchText, parent)
    , m_identities(identities)
{ }

bool ContactsFilteredByIdentitiesModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // The identity is read from the row again and searched linearly in the list; an empty list
    // accepts no row.
    if (!acceptsVisibleContactOfKind(sourceRow, sourceParent))
        return false;
    return m_identities.contains(ContactFilterRow(sourceModel(), sourceRow, sourceParent).identity());
}
