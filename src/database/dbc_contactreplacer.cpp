/*
 * Replaces an account's contacts of one kind by deleting them and then storing copies of the new
 * list, both inside one transaction.
 */
#include "dbc_contactreplacer.h"

#include "contactcopies.h"
#include "databasequeries.h"
#include "databaseutility.h"

DBC_ContactReplacer::DBC_ContactReplacer(const QList<QSharedPointer<Model::Contacts::Base>> &contacts,
                                         int accountId, Model::Contacts::Kinds kind)
    : m_contacts(ContactCopies::of(contacts))
    , m_kind(kind)
    , m_accountId(accountId)
{ }

DBC_ContactReplacer::~DBC_ContactReplacer() = default;

void DBC_ContactReplacer::run()
{
    // Through &&, storing is skipped when the delete fails; either false becomes the lambda's
    // result, which runInTransaction receives.
    DatabaseUtility::runInTransaction(Q_FUNC_INFO, [this] {
        return DatabaseQueries().bulkDeleteContactsByAccountIdAndKindUnlocked(m_accountId, m_kind)
            && ContactCopies::storeAll(m_contacts, m_accountId);
    });
}
