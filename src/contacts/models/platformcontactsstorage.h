#pragma once

#include "addressbook.h"
#include "contactidentity.h"
#include "contacttypes.h"
#include "phonenumberstring.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>

namespace Utility {

// The address book as contact records of kind Regular, cached by number and
// by address-book id. Numbers the address book has no contact for are
// remembered too, so a call history full of strangers asks it once per
// number. Nothing expires until resetCache().
//
// Lives on the interactor's worker thread and is used only there: no lock.
class PlatformContactsStorage : public QObject
{
    Q_OBJECT

public:
    // Every field of a contact: single lookups ask for all of them.
    static constexpr unsigned kAllFields = 255;

    // Over the process's address book (Platform::createAddressBook()).
    explicit PlatformContactsStorage(QObject *parent = nullptr);
    PlatformContactsStorage(QSharedPointer<Platform::AddressBookBackend> book, QObject *parent);

    // Without the cache the address book is asked, and the answer still
    // refreshes the caches.
    Model::Contacts::ContactConstPtr_t getModelContactByNumber(const QString &number, bool useCache,
                                                               unsigned fields = kAllFields);
    Model::Contacts::ContactConstPtr_t getModelContactById(const QString &id, bool useCache);
    // Only Regular identities name address-book contacts; any other kind
    // answers null without asking.
    Model::Contacts::ContactConstPtr_t getModelContactByIdentity(const Model::Contacts::Identity &identity,
                                                                 bool useCache);

    // Drops every cached answer; announces it unless silent or there was
    // nothing to drop.
    void resetCache(bool silent);

    static Model::Contacts::ContactConstPtr_t toModelContact(const Platform::AbstractContact &contact);

Q_SIGNALS:
    void cacheReseted();

private:
    QSharedPointer<Platform::AddressBookBackend> m_book;
    // Keyed by PhoneNumberString's canonical form, under which every writing
    // of one number is the same key.
    QMap<QString, Model::Contacts::ContactConstPtr_t> m_byNumber;
    QSet<QString> m_numbersWithoutContact;
    QMap<QString, Model::Contacts::ContactConstPtr_t> m_byId;
};

} // namespace Utility
