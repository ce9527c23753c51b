/*
 * Filters a contact list by kind, visibility and search text, reading each source row through
 * ContactFilterRow.
 */
#include "contactsbykindmodel.h"

#include "contactfilterrow.h"
#include "contactsmodel_ref.h"

ContactsByKindModel::ContactsByKindModel(Model::Contacts::Kinds kind, const QString &searchText,
                                         QObject *parent)
    : SearchModelBase(searchText, parent)
    , m_kind(kind)
{ }

bool ContactsByKindModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return acceptsVisibleContactOfKind(sourceRow, sourceParent);
}

bool ContactsByKindModel::acceptsVisibleContactOfKind(int sourceRow, const QModelIndex &sourceParent) const
{
    const ContactFilterRow row(sourceModel(), sourceRow, sourceParent);
    // Hidden rows and the user's own are rejected before the identity is read.
    if (row.flag(ContactsModel_ref::HiddenRole) || row.flag(ContactsModel_ref::IsMineRole))
        return false;
    // The kind is the identity's first part, compared as a byte.
    if (row.identity().first != quint8(m_kind))
        return false;
    if (searchText().isEmpty())
        return true;
    // The whole search text is one word here, so text with a blank begins no display word. Thus "8
    // 916" can match only through numbers, and "Anna M" matches nothing.
    const ContactSearchMatching::SearchWord word(searchText());
    return word.beginsAnyWordOf(row.displayText())
        || (word.isNumber() && word.beginsAnyNumber(row.numbers()));
}
