#pragma once

#include "abstractcontact.h"
#include "addressbookbackend.h"

#include <QObject>

#include <memory>

namespace Platform {

// Queries of the platform's address book. Without a platform implementation
// (this desktop has none) every query answers like an empty book: a null
// entry, an empty list, a null enumerator.
//
// Made and used on the interactor's worker thread.
class ContactsRequestor : public QObject
{
    Q_OBJECT

public:
    // Over the process's address book (createAddressBook()).
    explicit ContactsRequestor(QObject *parent = nullptr);
    ContactsRequestor(std::unique_ptr<ContactsRequestorImpl> impl, QObject *parent);
    ~ContactsRequestor() override;

    bool hasImplementation() const { return bool(m_impl); }

    ContactConstSptr requestContactById(const QString &id, unsigned int fields);
    ContactConstSptr requestFirstContactByNumber(const QString &number, unsigned int fields);
    ContactsConstSptr requestContactsByNumber(const QString &number, unsigned int fields);
    ContactsConstSptr requestContactsByName(const QString &name, unsigned int fields);
    // The caller owns the enumerator.
    std::unique_ptr<ContactEnumerator> enumerateByNumber(const QString &number, unsigned int fields);
    std::unique_ptr<ContactEnumerator> enumerateByName(const QString &name, unsigned int fields);

private:
    std::unique_ptr<ContactsRequestorImpl> m_impl;
};

} // namespace Platform
