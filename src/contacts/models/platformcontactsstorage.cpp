#include "platformcontactsstorage.h"

#include "contactbase.h"
#include "contactfactory.h"
#include "contactslog.h"
#include "jsontypedfield.h"
#include "phonenumberformatterregexp.h"

#include <QJsonArray>

namespace Utility {

namespace {

QString numberKey(const QString &number)
{
    return PhoneNumberString::canonicalForm(number);
}

} // namespace

PlatformContactsStorage::PlatformContactsStorage(QObject *parent)
    : PlatformContactsStorage(Platform::createAddressBook(), parent)
{ }

PlatformContactsStorage::PlatformContactsStorage(QSharedPointer<Platform::AddressBookBackend> book,
                                                 QObject *parent)
    : QObject(parent)
    , m_book(book ? std::move(book) : Platform::createAddressBook())
{ }

Model::Contacts::ContactConstPtr_t
PlatformContactsStorage::getModelContactByNumber(const QString &number, bool useCache, unsigned fields)
{
    const QString key = numberKey(number);
    if (useCache) {
        if (const auto cached = m_byNumber.constFind(key); cached != m_byNumber.constEnd())
            return cached.value();
        if (m_numbersWithoutContact.contains(key))
            return {};
    }
    const Platform::AbstractContactPtr found = m_book->contactByNumber(number, fields);
    if (!found) {
        m_numbersWithoutContact.insert(key);
        return {};
    }
    const Model::Contacts::ContactConstPtr_t contact = toModelContact(*found);
    m_byNumber.insert(key, contact);
    m_byId.insert(found->id, contact);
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
    const Platform::AbstractContactPtr found = m_book->contactById(id, kAllFields);
    if (!found)
        return {};
    const Model::Contacts::ContactConstPtr_t contact = toModelContact(*found);
    m_byId.insert(id, contact);
    return contact;
}

Model::Contacts::ContactConstPtr_t
PlatformContactsStorage::getModelContactByIdentity(const Model::Contacts::Identity &identity, bool useCache)
{
    if (identity.first != quint8(Model::Contacts::Kinds::Regular))
        return {};
    return getModelContactById(identity.second, useCache);
}

void PlatformContactsStorage::resetCache(bool silent)
{
    const bool hadAnswers = !m_byNumber.isEmpty() || !m_byId.isEmpty() || !m_numbersWithoutContact.isEmpty();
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
PlatformContactsStorage::toModelContact(const Platform::AbstractContact &source)
{
    const Model::Contacts::ContactPtr_t contact =
        Model::Contacts::Factory::create(Model::Contacts::Kinds::Regular);
    contact->setId(source.id);
    contact->setName(source.firstName);
    contact->setSurname(source.lastName);
    contact->setPatronymic(source.patronymic);
    contact->setCompany(source.company);
    contact->setPosition(source.jobTitle);
    for (const Platform::AbstractContact::Phone &phone : source.phones) {
        const QString number = PhoneNumberFormatterRegexp(phone.number).dialNumber;
        contact->addNumber(PhoneNumber(QString(number).remove(u'+'), QString(), phone.label, 0));
    }
    // The record keeps typed fields only: bare strings would be dropped.
    QJsonArray emails;
    for (const QString &email : source.emails) {
        if (!email.isEmpty())
            emails.append(Model::Contacts::JsonAdapters::JsonTypedField(email));
    }
    if (!emails.isEmpty())
        contact->setEmails(emails);
    const QString picture = source.picture.isEmpty() ? source.thumbnailPicture : source.picture;
    if (!picture.isEmpty())
        contact->setIcon(picture.toLatin1());
    return contact;
}

} // namespace Utility
