#pragma once

#include "contactbase.h"
#include "databasecommandbasic.h"

// Replaces every contact of a kind that an account holds with a new list, in
// one transaction: when one contact of the list is refused, the account
// keeps the contacts it had.
class DBC_ContactReplacer : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    DBC_ContactReplacer(const QList<QSharedPointer<Model::Contacts::Base>> &contacts, int accountId,
                        Model::Contacts::Kinds kind);
    ~DBC_ContactReplacer() override;

    void run() override;

private:
    Model::Contacts::ContactPtrList_t m_contacts;
    Model::Contacts::Kinds m_kind;
    int m_accountId;
};
