#pragma once

#include "contactbase.h"
#include "databasecommandbasic.h"

class QThread;

// Reads the stored contacts of one kind, of every account or of one, and
// hands the records over to the thread that asked for them, with the next
// free id of personal contacts.
class ContactsOfKindLoadCommand : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    static constexpr int kAnyAccount = -1;

    ContactsOfKindLoadCommand(Model::Contacts::Kinds kind, QThread *receiverThread);
    // Only the contacts that account holds.
    ContactsOfKindLoadCommand(int accountId, Model::Contacts::Kinds kind, QThread *receiverThread);

    void run() override;

Q_SIGNALS:
    void loaded(const Model::Contacts::ContactPtrList_t &contacts, int nextRegularContactId);

private:
    const int m_accountId;
    const Model::Contacts::Kinds m_kind;
    QThread *const m_receiverThread;
};
