/*
 * Forwards each contact query to a platform implementation, or answers as an empty book when there
 * is none. The default constructor asks createAddressBook() for a backend and has it make the
 * implementation. The second constructor takes an implementation directly, so a caller can supply
 * its own. Every query checks m_impl first, so a requestor without an implementation returns a
 * null contact, a null list pointer or a null enumerator.
 */
#include "contactsrequestor.h"

namespace Platform {

namespace {
std::unique_ptr<ContactsRequestorImpl> processRequestorImpl()
{
    const QSharedPointer<AddressBookBackend> book = createAddressBook();
    // A null backend gives a null implementation, and the queries below treat that as an empty
    // book.
    return book ? book->createRequestorImpl() : nullptr;
}
} // namespace

ContactsRequestor::ContactsRequestor(QObject *parent)
    : ContactsRequestor(processRequestorImpl(), parent)
{ }

ContactsRequestor::ContactsRequestor(std::unique_ptr<ContactsRequestorImpl> impl, QObject *parent)
    : QObject(parent)
    , m_impl(std::move(impl))
{ }

ContactsRequestor::~ContactsRequestor() = default;

ContactConstSptr ContactsRequestor::requestContactById(const QString &id, unsigned int fields)
{
    return m_impl ? m_impl->requestContactById(id, fields) : ContactConstSptr();
}

ContactConstSptr ContactsRequestor::requestFirstContactByNumber(const QString &number, unsigned int fields)
{
    return m_impl ? m_impl->requestFirstContactByNumber(number, fields) : ContactConstSptr();
}

ContactsConstSptr ContactsRequestor::requestContactsByNumber(const QString &number, unsigned int fields)
{
    return m_impl ? m_impl->requestContactsByNumber(number, fields) : ContactsConstSptr();
}

ContactsConstSptr ContactsRequestor::requestContactsByName(const QString &name, unsigned int fields)
{
    return m_impl ? m_impl->requestContactsByName(name, fields) : ContactsConstSptr();
}

std::unique_ptr<ContactEnumerator> ContactsRequestor::enumerateByNumber(const QString &number,
                                                                        unsigned int fields)
{
    return m_impl ? m_impl->enumerateByNumber(number, fields) : nullptr;
}

std::unique_ptr<ContactEnumerator> ContactsRequestor::enumerateByName(const QString &name,
                                                                      unsigned int fields)
{
    return m_impl ? m_impl->enumerateByName(name, fields) : nullptr;
}

} // namespace Platform
