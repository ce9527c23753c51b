#pragma once

#include "contactbase.h"
#include "databasecommandbasic.h"

// Rewrites a stored contact from a copy taken at construction: its columns
// and exactly the extension rows the copy has, in one transaction. A contact
// that is not stored stays unstored.
class DBC_ContactEditor : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    explicit DBC_ContactEditor(QSharedPointer<Model::Contacts::Base> contact);
    ~DBC_ContactEditor() override;

    void run() override;

private:
    Model::Contacts::ContactPtr_t m_contact;
};
