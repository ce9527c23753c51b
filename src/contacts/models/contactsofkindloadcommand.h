#pragma once

#include "contactbase.h"
#include "databasecommandbasic.h"

class QThread;

// Reads every stored contact of one kind and hands the records over to the
// thread that asked for them.
class ContactsOfKindLoadCommand : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    ContactsOfKindLoadCommand(Model::Contacts::Kinds kind, QThread *receiverThread);

    void run() override;

Q_SIGNALS:
    void loaded(const Model::Contacts::ContactPtrList_t &contacts);

private:
    const Model::Contacts::Kinds m_kind;
    QThread *const m_receiverThread;
};
