#pragma once

#include "contactbase.h"
#include "databasecommandbasic.h"

// Stores one contact, or a list of contacts, for an account. The list is
// stored in one transaction: all of it or, when one contact is refused,
// none. Works on copies made at construction, so later changes by the
// caller do not reach the database.
class DBC_ContactInserter : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    DBC_ContactInserter(QSharedPointer<Model::Contacts::Base> contact, int accountId);
    DBC_ContactInserter(const QList<QSharedPointer<Model::Contacts::Base>> &contacts, int accountId);
    ~DBC_ContactInserter() override;

    void run() override;

private:
    bool m_isList;
    Model::Contacts::ContactPtrList_t m_contacts;
    int m_accountId;
};
