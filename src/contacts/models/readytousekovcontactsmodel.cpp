/*
 * Keeps the rows that have ContactIsKovRole set and a PercentOfCreationRole of exactly kCreated,
 * then matches the search text anywhere in the display text or, for a numeric search, anywhere in
 * one of the row's numbers.
 */
#include "readytousekovcontactsmodel.h"

#include "contactfilterrow.h"
#include "contactsearchmatching.h"
#include "contactsmodel_ref.h"

namespace {
constexpr int kCreated = 100;
}

ReadyToUseKovContactsModel::ReadyToUseKovContactsModel(const QString &searchText, QObject *parent)
    : SearchModelBase(searchText, parent)
{ }

bool ReadyToUseKovContactsModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const ContactFilterRow row(sourceModel(), sourceRow, sourceParent);
    // A flagged row at 99 percent, or an unflagged row at 100, is dropped before any search.
    if (!row.flag(ContactsModel_ref::ContactIsKovRole)
        || row.number(ContactsModel_ref::PercentOfCreationRole) != kCreated)
        return false;
    if (searchText().isEmpty())
        return true;
    const ContactSearchMatching::SearchWord word(searchText());
    return word.isContainedIn(row.displayText())
        || (word.isNumber() && word.isContainedInAnyNumber(row.numbers()));
}
