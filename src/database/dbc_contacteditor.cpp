/*
 * Clones the contact at construction and rewrites the stored contact from that clone when run.
 */
#include "dbc_contacteditor.h"

#include "databasequeries.h"

DBC_ContactEditor::DBC_ContactEditor(QSharedPointer<Model::Contacts::Base> contact)
    : m_contact(contact ? contact->clone() : nullptr)
{ }

DBC_ContactEditor::~DBC_ContactEditor() = default;

void DBC_ContactEditor::run()
{
    // A null contact leaves m_contact null, so run() then does nothing.
    if (m_contact)
        DatabaseQueries().updateContact(m_contact);
}
