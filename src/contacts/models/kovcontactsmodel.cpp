/*
 * Proxy filter that keeps only rows flagged as colleagues' workplaces. When the search text is not
 * empty, it also requires every search word, split once at construction, to match the row's
 * display text or its numbers.
 */
#include "kovcontactsmodel.h"

#include "contactfilterrow.h"
#include "contactsmodel_ref.h"

KovContactsModel::KovContactsModel(const QString &searchText, QObject *parent)
    : SearchModelBase(searchText, parent)
    , m_searchWords(ContactSearchMatching::searchWords(searchText))
{ }

QStringList KovContactsModel::searchWords() const
{
    QStringList words;
    for (const ContactSearchMatching::SearchWord &word : m_searchWords)
        words.append(word.text());
    return words;
}

bool KovContactsModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const ContactFilterRow row(sourceModel(), sourceRow, sourceParent);
    // Rows without the flag are never shown, even for an empty search.
    if (!row.flag(ContactsModel_ref::ContactIsKovRole))
        return false;
    if (searchText().isEmpty())
        return true;
    const QString displayText = row.displayText();
    for (const ContactSearchMatching::SearchWord &word : m_searchWords) {
        // A word passes when it begins a word of the display text, or when it is numeric and
        // begins one of the row's numbers. A single failing word rejects the row.
        if (!word.beginsAnyWordOf(displayText) && !(word.isNumber() && word.beginsAnyNumber(row.numbers())))
            return false;
    }
    return true;
}
