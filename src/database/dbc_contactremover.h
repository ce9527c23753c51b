#pragma once

#include "contactbase.h"
#include "databasecommandbasic.h"

// Removes one contact from an account, or every contact of a kind from an
// account. A contact that another account still holds stays for it.
class DBC_ContactRemover : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    DBC_ContactRemover(const Model::Contacts::Identity &identity, int accountId);
    DBC_ContactRemover(int accountId, Model::Contacts::Kinds kind);
    ~DBC_ContactRemover() override;

    void run() override;

private:
    bool m_byKind;
    Model::Contacts::Identity m_identity;
    int m_accountId;
    Model::Contacts::Kinds m_kind;
};
