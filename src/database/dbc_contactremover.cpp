/*
 * Removes contacts from an account, either one by identity or every contact of a kind, with
 * m_byKind choosing the query in run().
 */
#include "dbc_contactremover.h"

#include "databasequeries.h"

DBC_ContactRemover::DBC_ContactRemover(const Model::Contacts::Identity &identity, int accountId)
    : m_byKind(false)
    , m_identity(identity)
    , m_accountId(accountId)
    , m_kind(static_cast<Model::Contacts::Kinds>(identity.first))
{ }

// This constructor leaves m_identity default-constructed; run() does not read it on this path.
DBC_ContactRemover::DBC_ContactRemover(int accountId, Model::Contacts::Kinds kind)
    : m_byKind(true)
    , m_accountId(accountId)
    , m_kind(kind)
{ }

DBC_ContactRemover::~DBC_ContactRemover() = default;

void DBC_ContactRemover::run()
{
    const DatabaseQueries queries;
    if (m_byKind)
        queries.bulkDeleteContactsByAccountIdAndKind(m_accountId, m_kind);
    else
        queries.deleteContact(m_identity, m_accountId);
}
