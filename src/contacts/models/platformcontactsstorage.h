#pragma once

#include "abstractcontact.h"
#include "addressbookbackend.h"
#include "contactidentity.h"
#include "contacttypes.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>

namespace Platform {
class ContactsRequestor;
}

namespace Utility {

// The address book as contact records of kind Regular, cached by number and
// by address-book id. Numbers the address book has no contact for are
// remembered too, so a call history full of strangers asks it once per
// number. It also pages through the whole address book for the list of the
// contacts screen. Nothing expires until resetCache().
//
// Lives on the interactor's worker thread and is used only there: no lock.
// Records leave it as shared pointers to constant records.
class PlatformContactsStorage : public QObject
{
    Q_OBJECT

public:
    // Field masks: every field for single lookups and enumerations, fewer for
    // the searches by name.
    static constexpr unsigned int kAllFields = 255;
    static constexpr unsigned int kModelSearchFields = 127;
    static constexpr unsigned int kRawSearchFields = 23;

    // Over the process's address book (Platform::createAddressBook()).
    explicit PlatformContactsStorage(QObject *parent = nullptr);
    // Over the given address book; none gives the empty desktop book.
    PlatformContactsStorage(const QSharedPointer<Platform::AddressBookBackend> &book, QObject *parent);
    ~PlatformContactsStorage() override;

    // Straight to the address book, no cache.
    Platform::ContactConstSptr getContactByNumber(const QString &number, unsigned int fields);
    Platform::ContactConstSptr getContactById(const QString &id);
    Platform::ContactsConstSptr getContactsByName(const QString &name);
    Model::Contacts::ContactConstPtrList_t getModelContactsByName(const QString &name);
    Platform::ContactEnumeratorPtr enumerateByNumber(const QString &number);
    Platform::ContactEnumeratorPtr enumerateByName(const QString &name);

    // Without the cache the address book is asked, and the answer still
    // refreshes the caches.
    Model::Contacts::ContactConstPtr_t getModelContactByNumber(const QString &number, bool useCache,
                                                               unsigned int fields = kAllFields);
    Model::Contacts::ContactConstPtr_t getModelContactById(const QString &id, bool useCache);
    // Only Regular identities name address-book contacts; any other kind
    // answers null without asking.
    Model::Contacts::ContactConstPtr_t getModelContactByIdentity(const Model::Contacts::Identity &identity,
                                                                 bool useCache);

    // The whole address book page by page, contacts with numbers only: the
    // first page, or, while an enumeration runs, everything loaded so far.
    Model::Contacts::ContactConstPtrList_t fetchContacts(int count);
    // The next page; count 0 or less runs to the end.
    Model::Contacts::ContactConstPtrList_t fetchMoreContacts(int count);
    // The enumerator's next contact, converted; one with numbers is cached.
    Model::Contacts::ContactConstPtr_t nextContact(const Platform::ContactEnumeratorPtr &enumerator);

    // Drops every cached answer and the running enumeration; announces it
    // unless silent or there was no answer to drop.
    void resetCache(bool silent);

    static Model::Contacts::ContactConstPtr_t toModelContact(const Platform::ContactConstSptr &contact);

Q_SIGNALS:
    void cacheReseted();

private:
    void rememberNumbers(const Platform::AbstractContact &source,
                         const Model::Contacts::ContactConstPtr_t &contact);

    Platform::ContactsRequestor *const m_requestor;
    // Keyed by PhoneNumberString's canonical form, under which every writing
    // of one number is the same key.
    QMap<QString, Model::Contacts::ContactConstPtr_t> m_byNumber;
    QSet<QString> m_numbersWithoutContact;
    QMap<QString, Model::Contacts::ContactConstPtr_t> m_byId;
    Model::Contacts::ContactConstPtrList_t m_loaded;
    Platform::ContactEnumeratorPtr m_enumerator;
};

} // namespace Utility
