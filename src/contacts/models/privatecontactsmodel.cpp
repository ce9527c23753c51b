/*
 * Keeps the rows without the ContactIsKovRole flag, then filters them by search text: a word of
 * the display text must begin with it, or, for a numeric search, one of the row's numbers must.
 */
#include "privatecontactsmodel.h"

#include "contactfilterrow.h"
#include "contactsearchmatching.h"
#include "contactsmodel_ref.h"

PrivateContactsModel::PrivateContactsModel(const QString &searchText, QObject *parent)
    : SearchModelBase(searchText, parent)
{ }

bool PrivateContactsModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const ContactFilterRow row(sourceModel(), sourceRow, sourceParent);
    // Flagged rows are rejected even when the search text is empty.
    if (row.flag(ContactsModel_ref::ContactIsKovRole))
        return false;
    if (searchText().isEmpty())
        return true;
    const ContactSearchMatching::SearchWord word(searchText());
    return word.beginsAnyWordOf(row.displayText())
        || (word.isNumber() && word.beginsAnyNumber(row.numbers()));
}
