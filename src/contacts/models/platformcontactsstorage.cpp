/*
 * Answers contact lookups from the platform address book through a ContactsRequestor and turns its
 * answers into Regular contact records with toModelContact(). getModelContactByNumber() and
 * getModelContactById() work over the caches: m_byNumber and m_byId hold converted records,
 * m_numbersWithoutContact holds numbers known to have none, and nextContact() fills the first two
 * while enumerating. fetchContacts() starts one enumeration over the whole book and
 * fetchMoreContacts() continues it page by page into m_loaded, until resetCache() drops the
 * enumeration along with the cached answers. The plain get, search and enumerate methods go
 * straight to the requestor and leave the caches alone.
 */
#include "platformcontactsstorage.h"

#include "contactbase.h"
#include "contactfactory.h"
#include "contactslog.h"
#include "contactsrequestor.h"
#include "jsontypedfield.h"
#include "phonenumberformatterregexp.h"
#include "phonenumberstring.h"

#include <QJsonArray>

namespace Utility {

namespace {

// Used both for lookups and in rememberNumbers(), so a number asked for and a number learned from
// an enumeration meet at the same key.
QString numberKey(const QString &number)
{
    return PhoneNumberString::canonicalForm(number);
}

// The number as the records keep address-book numbers: normalised, without
// the DTMF tail and without any "+".
QString storedNumber(const QString &text)
{
    return PhoneNumberFormatterRegexp(text).dialNumber.remove(u'+');
}

Platform::ContactsRequestor *requestorOver(const QSharedPointer<Platform::AddressBookBackend> &book)
{
    // A null book gives the requestor a null implementation, the same argument the default
    // constructor passes; the requestor gets no QObject parent.
    return new Platform::ContactsRequestor(book ? book->createRequestorImpl() : nullptr, nullptr);
}

} // namespace

PlatformContactsStorage::PlatformContactsStorage(QObject *parent)
    : QObject(parent)
    , m_requestor(new Platform::ContactsRequestor(nullptr))
{ }

PlatformContactsStorage::PlatformContactsStorage(const QSharedPointer<Platform::AddressBookBackend> &book,
                                                 QObject *parent)
    : QObject(parent)
    , m_requestor(requestorOver(book))
{ }

PlatformContactsStorage::~PlatformContactsStorage()
{
    // The enumerator may belong to the requestor's implementation.
    m_enumerator.reset();
    // The requestor has no QObject parent, so nothing else deletes it.
    delete m_requestor;
}

Platform::ContactConstSptr PlatformContactsStorage::getContactByNumber(const QString &number,
                                                                       unsigned int fields)
{
    return m_requestor->requestFirstContactByNumber(number, fields);
}

Platform::ContactConstSptr PlatformContactsStorage::getContactById(const QString &id)
{
    return m_requestor->requestContactById(id, kAllFields);
}

Platform::ContactsConstSptr PlatformContactsStorage::getContactsByName(const QString &name)
{
    return m_requestor->requestContactsByName(name, kRawSearchFields);
}

Model::Contacts::ContactConstPtrList_t PlatformContactsStorage::getModelContactsByName(const QString &name)
{
    Model::Contacts::ContactConstPtrList_t contacts;
    // Searches with the model field mask and converts each hit, skipping null entries; nothing
    // found here is cached.
    const Platform::ContactsConstSptr found = m_requestor->requestContactsByName(name, kModelSearchFields);
    for (const Platform::ContactConstSptr &contact : found) {
        if (contact)
            contacts.append(toModelContact(contact));
    }
    return contacts;
}

Platform::ContactEnumeratorPtr PlatformContactsStorage::enumerateByNumber(const QString &number)
{
    return Platform::ContactEnumeratorPtr(m_requestor->enumerateByNumber(number, kAllFields));
}

Platform::ContactEnumeratorPtr PlatformContactsStorage::enumerateByName(const QString &name)
{
    return Platform::ContactEnumeratorPtr(m_requestor->enumerateByName(name, kAllFields));
}

Model::Contacts::ContactConstPtr_t
PlatformContactsStorage::getModelContactByNumber(const QString &number, bool useCache, unsigned int fields)
{
    // The canonical key serves the caches and the set of misses, while the requestor still gets
    // the number as written.
    const QString key = numberKey(number);
    if (useCache) {
        // A cached record wins; failing that, a remembered miss answers null without asking the
        // address book.
        if (const auto cached = m_byNumber.constFind(key); cached != m_byNumber.constEnd())
            return cached.value();
        if (m_numbersWithoutContact.contains(key))
            return {};
    }
    const Platform::ContactConstSptr found = m_requestor->requestFirstContactByNumber(number, fields);
    // A miss is remembered even when useCache is false, so a later cached lookup of that number
    // answers null at once.
    if (!found) {
        m_numbersWithoutContact.insert(key);
        return {};
    }
    const Model::Contacts::ContactConstPtr_t contact = toModelContact(found);
    // A hit fills both caches and cancels any earlier miss for the key, so a contact added to the
    // book after a miss is found once the cache is bypassed.
    m_byNumber.insert(key, contact);
    m_byId.insert(found->id(), contact);
    m_numbersWithoutContact.remove(key);
    return contact;
}

Model::Contacts::ContactConstPtr_t PlatformContactsStorage::getModelContactById(const QString &id,
                                                                                bool useCache)
{
    if (useCache) {
        if (const auto cached = m_byId.constFind(id); cached != m_byId.constEnd())
            return cached.value();
    }
    const Platform::ContactConstSptr found = m_requestor->requestContactById(id, kAllFields);
    if (!found)
        return {};
    const Model::Contacts::ContactConstPtr_t contact = toModelContact(found);
    // Only the id cache is filled here: the contact's numbers do not enter m_byNumber, and an id
    // with no contact is not remembered.
    m_byId.insert(id, contact);
    return contact;
}

Model::Contacts::ContactConstPtr_t
PlatformContactsStorage::getModelContactByIdentity(const Model::Contacts::Identity &identity, bool useCache)
{
    // identity.first carries the kind as a quint8 and identity.second the address-book id.
    if (identity.first != quint8(Model::Contacts::Kinds::Regular))
        return {};
    return getModelContactById(identity.second, useCache);
}

Model::Contacts::ContactConstPtrList_t PlatformContactsStorage::fetchContacts(int count)
{
    qCDebug(lcContacts).noquote() << Q_FUNC_INFO << m_loaded.size();
    // While an enumeration exists, count is ignored and the pages loaded so far come back instead
    // of a restart; only resetCache() lets the enumeration start over.
    if (m_enumerator)
        return m_loaded;
    // A null name enumerates the whole book.
    Platform::ContactEnumeratorPtr enumerator = enumerateByName(QString());
    // When the book cannot be enumerated nothing changes, so a later call tries again.
    if (!enumerator)
        return {};
    m_enumerator = std::move(enumerator);
    // Cleared before the first page so m_loaded holds only this enumeration's contacts.
    m_loaded.clear();
    return fetchMoreContacts(count);
}

Model::Contacts::ContactConstPtrList_t PlatformContactsStorage::fetchMoreContacts(int count)
{
    qCDebug(lcContacts).noquote() << Q_FUNC_INFO << m_loaded.size();
    if (!m_enumerator)
        return {};
    Model::Contacts::ContactConstPtrList_t page;
    // A count below 1 lifts the page limit; with count 50 the loop stops after 50 contacts that
    // have numbers, however many without numbers it skipped.
    while (count < 1 || page.size() < count) {
        const Model::Contacts::ContactConstPtr_t contact = nextContact(m_enumerator);
        // A null contact means the book is exhausted; m_enumerator is kept, so later calls return
        // empty pages rather than starting again.
        if (!contact)
            break;
        // Nothing to call: not listed.
        if (!contact->numbers().isEmpty())
            page.append(contact);
    }
    // Each page is also added to m_loaded, which fetchContacts() hands back while the enumeration
    // lasts.
    m_loaded.append(page);
    return page;
}

Model::Contacts::ContactConstPtr_t
PlatformContactsStorage::nextContact(const Platform::ContactEnumeratorPtr &enumerator)
{
    if (!enumerator)
        return {};
    const Platform::ContactConstSptr source = enumerator->next();
    if (!source)
        return {};
    const Model::Contacts::ContactConstPtr_t contact = toModelContact(source);
    // Only contacts with phones enter the caches; the others are still returned, and
    // fetchMoreContacts() drops them.
    if (source->phonesCount() > 0)
        rememberNumbers(*source, contact);
    return contact;
}

void PlatformContactsStorage::rememberNumbers(const Platform::AbstractContact &source,
                                              const Model::Contacts::ContactConstPtr_t &contact)
{
    m_byId.insert(source.id(), contact);
    const QList<Platform::AbstractContact::Phone> phones = source.phones();
    for (const Platform::AbstractContact::Phone &phone : phones) {
        // The number goes through storedNumber() before its key, as in toModelContact(), so the
        // key is built from the form the record keeps.
        const QString key = numberKey(storedNumber(phone.first));
        m_byNumber.insert(key, contact);
        // Each learned number cancels any remembered miss for it.
        m_numbersWithoutContact.remove(key);
    }
}

void PlatformContactsStorage::resetCache(bool silent)
{
    // Checked before anything is cleared: m_loaded and the enumeration are always dropped, but the
    // caches are cleared and the signal can fire only when one of them held something.
    const bool hadAnswers = !m_byNumber.isEmpty() || !m_byId.isEmpty() || !m_numbersWithoutContact.isEmpty();
    m_loaded.clear();
    m_enumerator.reset();
    if (!hadAnswers)
        return;
    m_byNumber.clear();
    m_byId.clear();
    m_numbersWithoutContact.clear();
    qCDebug(lcContacts).noquote() << Q_FUNC_INFO << "address-book answers dropped";
    if (!silent)
        emit cacheReseted();
}

Model::Contacts::ContactConstPtr_t
PlatformContactsStorage::toModelContact(const Platform::ContactConstSptr &source)
{
    // A null source gives a null record.
    if (!source)
        return {};
    const Model::Contacts::ContactPtr_t contact =
        Model::Contacts::Factory::create(Model::Contacts::Kinds::Regular);
    contact->setId(source->id());
    // Missing optional fields become empty strings.
    contact->setName(source->firstName().value_or(QString()));
    contact->setSurname(source->lastName().value_or(QString()));
    contact->setPatronymic(source->patronymic().value_or(QString()));
    contact->setCompany(source->company().value_or(QString()));
    contact->setPosition(source->jobTitle().value_or(QString()));
    const QList<Platform::AbstractContact::Phone> phones = source->phones();
    for (const Platform::AbstractContact::Phone &phone : phones)
        contact->addNumber(PhoneNumber(storedNumber(phone.first), QString(), phone.second, 0));
    // The record keeps typed fields only: bare strings would be dropped.
    QJsonArray emails;
    // Absent or empty addresses are skipped, and emails are set only when at least one remains.
    for (int index = 0; index < source->emailsCount(); ++index) {
        if (const std::optional<QString> email = source->emailAt(index); email && !email->isEmpty())
            emails.append(Model::Contacts::JsonAdapters::JsonTypedField(*email));
    }
    if (!emails.isEmpty())
        contact->setEmails(emails);
    // The first picture wins; the second is used only when the first is missing or empty.
    QString picture = source->firstPicture().value_or(QString());
    if (picture.isEmpty())
        picture = source->secondPicture().value_or(QString());
    if (!picture.isEmpty())
        contact->setIcon(picture.toLatin1());
    return contact;
}

} // namespace Utility
