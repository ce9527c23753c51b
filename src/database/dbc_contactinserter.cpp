/*
 * Stores copies of one or several contacts for an account: a single contact through one
 * addContact() call, a list through ContactCopies::storeAll() inside one transaction.
 */
#include "dbc_contactinserter.h"

#include "contactcopies.h"
#include "databasequeries.h"
#include "databaseutility.h"

// The single contact is wrapped in a one-element list so both constructors fill m_contacts; only
// m_isList chooses the path in run().
DBC_ContactInserter::DBC_ContactInserter(QSharedPointer<Model::Contacts::Base> contact, int accountId)
    : m_isList(false)
    , m_contacts(ContactCopies::of({contact}))
    , m_accountId(accountId)
{ }

DBC_ContactInserter::DBC_ContactInserter(const QList<QSharedPointer<Model::Contacts::Base>> &contacts,
                                         int accountId)
    : m_isList(true)
    , m_contacts(ContactCopies::of(contacts))
    , m_accountId(accountId)
{ }

DBC_ContactInserter::~DBC_ContactInserter() = default;

void DBC_ContactInserter::run()
{
    const DatabaseQueries queries;
    if (!m_isList) {
        // The check guards first(), which must not be called on an empty list.
        if (!m_contacts.isEmpty())
            queries.addContact(m_contacts.first(), m_accountId);
        return;
    }
    // The result of storeAll() is the lambda's return value, which runInTransaction receives.
    DatabaseUtility::runInTransaction(Q_FUNC_INFO,
                                      [&] { return ContactCopies::storeAll(m_contacts, m_accountId); });
}
