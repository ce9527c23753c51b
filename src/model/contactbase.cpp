/*
 * Keeps one contact's fields, its phone numbers and a set of lower-case search words, and its
 * setters emit change signals. Given name, family name, patronymic, company and position go
 * through storeSearchable, which swaps the value in and lets updateSearchTerm drop the old words
 * and re-add those of every searchable field. Numbers are held by shared pointers: the copy
 * constructor makes its own PhoneNumber objects, while assignment and setNumbers share them. A
 * thumbnail comes from a process-wide cache, and a missing one is made by a creator whose ready
 * signal is queued back to the record.
 */
#include "contactbase.h"

#include "contacts/iconthumbscreatoralgorithms.h"
#include "contacts/thumbscontainer.h"
#include "jsontypedfield.h"
#include "phonenumberconverters.h"
#include "typeregistrars.h"

#include <QRegularExpression>
#include <QThread>

namespace Model::Contacts {

namespace {

// Signal arguments of these types cross threads in queued connections.
const TypeRegistrar<Id> s_idRegistrar("Model::Contacts::Id");
const TypeRegistrar<Identity> s_identityRegistrar("Model::Contacts::Identity");
const TypeRegistrar<Kinds> s_kindsRegistrar("Model::Contacts::Kinds");
const TypeRegistrar<Base::NumbersContainerT> s_numbersRegistrar("Model::Contacts::Base::NumbersContainerT");

QStringList searchWords(const QString &text)
{
    // Lower-cased first, then split at white space, "+" or "-": "Jean-Luc +7" gives "jean", "luc"
    // and "7"; SkipEmptyParts drops the empty pieces between adjacent separators.
    static const QRegularExpression separators(QStringLiteral("[\\s+-]"));
    return text.toLower().split(separators, Qt::SkipEmptyParts);
}

// The word with only ASCII letters and digits and non-ASCII letters and
// numbers left, so "o'neil" is also found as "oneil".
QString cleanedWord(const QString &word)
{
    QString cleaned;
    cleaned.reserve(word.size());
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        const bool asciiAlnum =
            (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        // Keeps "a-z", "A-Z" and "0-9", plus non-ASCII letters and numbers; "(555)" becomes "555",
        // and a word of punctuation only becomes empty.
        if (asciiAlnum || (u >= 0x80 && c.isLetterOrNumber()))
            cleaned.append(c);
    }
    return cleaned;
}

PhoneNumberPtr copyOf(const PhoneNumber &number)
{
    return PhoneNumberPtr::create(number);
}

} // namespace

Base::Base(Kinds kind, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
{ }

Base::Base(const Base &other)
    : QObject(nullptr)
    , m_kind(other.m_kind)
    , m_id(other.m_id)
    , m_name(other.m_name)
    , m_surname(other.m_surname)
    , m_patronymic(other.m_patronymic)
    , m_company(other.m_company)
    , m_position(other.m_position)
    , m_address(other.m_address)
    , m_icon(other.m_icon)
    , m_iconHash(other.m_iconHash)
    , m_emails(other.m_emails)
    , m_webUrls(other.m_webUrls)
    , m_hidden(other.m_hidden)
    , m_searchTerms(other.m_searchTerms)
{
    // Each number gets a PhoneNumber object of its own, so a change made in the copy leaves the
    // original alone; a null entry stays null and keeps its position.
    m_numbers.reserve(other.m_numbers.size());
    for (const PhoneNumberPtr &number : other.m_numbers)
        m_numbers.append(number ? copyOf(*number) : PhoneNumberPtr());
}

Base &Base::operator=(const Base &other)
{
    if (this == &other)
        return *this;
    // The kind is const and is not assigned, so the target keeps its own kind.
    m_id = other.m_id;
    m_name = other.m_name;
    m_surname = other.m_surname;
    m_patronymic = other.m_patronymic;
    m_company = other.m_company;
    m_position = other.m_position;
    m_address = other.m_address;
    m_icon = other.m_icon;
    m_iconHash = other.m_iconHash;
    m_emails = other.m_emails;
    m_webUrls = other.m_webUrls;
    m_numbers = other.m_numbers;
    m_hidden = other.m_hidden;
    m_searchTerms = other.m_searchTerms;
    return *this;
}

bool Base::operator==(const Base &other) const
{
    // Numbers are compared by value, so a deep copy equals its source although its PhoneNumber
    // objects differ.
    return m_kind == other.m_kind && m_id == other.m_id && m_name == other.m_name
        && m_surname == other.m_surname && m_patronymic == other.m_patronymic && m_company == other.m_company
        && m_position == other.m_position && m_address == other.m_address && m_icon == other.m_icon
        && m_iconHash == other.m_iconHash && m_emails == other.m_emails && m_webUrls == other.m_webUrls
        && numberListsEqual(m_numbers, other.m_numbers);
}

QString Base::fullName() const
{
    QStringList parts;
    // Joined in this order with single spaces, e.g. "Anna Ivanovna Petrova"; empty parts leave no
    // double space.
    for (const QString *part : {&m_name, &m_patronymic, &m_surname}) {
        if (!part->isEmpty())
            parts.append(*part);
    }
    if (parts.isEmpty()) {
        if (!m_company.isEmpty())
            parts.append(m_company);
        else if (!m_numbers.isEmpty())
            parts.append(QString(PhoneNumberConverters::ToVisibleFormat(mainNumber())));
    }
    static const QRegularExpression lineBreaks(QStringLiteral("[\n\r]"));
    // Breaks are removed after joining, so a part typed over two lines shows as one line.
    return parts.join(u' ').remove(lineBreaks);
}

void Base::updateSearchTerms()
{
    m_searchTerms.clear();
    for (const QString *field : {&m_name, &m_patronymic, &m_surname, &m_position, &m_company})
        addSearchTermsOf(*field);
}

void Base::updateSearchTerm(const QString &newValue, const QString &oldValue)
{
    // With the old value "Anna Maria", both "anna" and "maria" (and their cleaned forms) are
    // removed before anything is added back.
    for (const QString &word : searchWords(oldValue)) {
        m_searchTerms.remove(word);
        m_searchTerms.remove(cleanedWord(word));
    }
    addSearchTermsOf(newValue);
    // The old value's words may still stand in another field ("Anna Anna"):
    // the set is plain, so take every field's words in again.
    for (const QString *field : {&m_name, &m_patronymic, &m_surname, &m_position, &m_company})
        addSearchTermsOf(*field);
}

void Base::addSearchTermsOf(const QString &value)
{
    // A word is stored as is and, when different and not empty, cleaned: "o'neil" adds "o'neil"
    // and "oneil", while "'" adds only itself.
    for (const QString &word : searchWords(value)) {
        m_searchTerms.insert(word);
        const QString cleaned = cleanedWord(word);
        if (!cleaned.isEmpty() && cleaned != word)
            m_searchTerms.insert(cleaned);
    }
}

bool Base::empty() const
{
    return m_id == QLatin1String("-1");
}

QStringList Base::numbers() const
{
    QStringList texts;
    texts.reserve(m_numbers.size());
    // Null entries are skipped, so positions here can differ from those in numbersContainer().
    for (const PhoneNumberPtr &number : m_numbers) {
        if (number)
            texts.append(number->number());
    }
    return texts;
}

QString Base::mainNumber() const
{
    const QStringList texts = numbers();
    return texts.isEmpty() ? QString() : texts.first();
}

bool Base::addNumber(const PhoneNumber &number)
{
    // The duplicate test compares text, type, description, DTMF and id, so the same text with
    // another type or id is added as a second entry.
    PhoneNumberPtr copy = copyOf(number);
    for (const PhoneNumberPtr &present : std::as_const(m_numbers)) {
        if (numbersEqual(present, copy))
            return false;
    }
    m_numbers.append(std::move(copy));
    emit numbersChanged();
    return true;
}

bool Base::updateNumber(const PhoneNumber &number)
{
    // Id 0 is refused outright, so a number with id 0 can be neither updated nor deleted this way.
    if (number.id() == 0)
        return false;
    for (const PhoneNumberPtr &present : std::as_const(m_numbers)) {
        if (present && present->id() == number.id()) {
            *present = number;
            emit numbersChanged();
            return true;
        }
    }
    return false;
}

bool Base::deleteNumber(const PhoneNumber &number)
{
    if (number.id() == 0)
        return false;
    // Only the first entry with the id is removed.
    for (qsizetype i = 0; i < m_numbers.size(); ++i) {
        if (m_numbers.at(i) && m_numbers.at(i)->id() == number.id()) {
            m_numbers.removeAt(i);
            emit numbersChanged();
            return true;
        }
    }
    return false;
}

bool Base::containsNumber(const PhoneNumberString &number) const
{
    for (const PhoneNumberPtr &present : m_numbers) {
        // Matched on the number text alone; type, description and DTMF play no part.
        if (present && number == present->number())
            return true;
    }
    return false;
}

QStringList Base::jsonFieldsAsStringList(const QJsonArray &fields) const
{
    QStringList texts;
    texts.reserve(fields.size());
    for (const auto element : fields)
        texts.append(JsonAdapters::JsonTypedField(element).fieldValue());
    return texts;
}

void Base::setJsonFields(const QJsonArray &source, QJsonArray &target) const
{
    // The target is replaced, not merged, with what the adapter builds from the source.
    target = JsonAdapters::jsonArray2BaseContactTypedFieldJsonArray(source);
}

bool Base::thumbPresented() const
{
    const Identity self = identity();
    if (ThumbsContainer::instance()->thumbForIdPresented(self))
        return true;
    if (m_icon.isEmpty())
        return false;
    // A new creator is built on each call that finds no cached thumbnail; the queued connection
    // runs onThumbReady in this record's thread.
    auto *creator = new IconThumbsCreatorAlgorithms::ThumbCreator(self, m_icon, m_iconHash);
    connect(creator, &IconThumbsCreatorAlgorithms::ThumbCreator::thumbReady, this, &Base::onThumbReady,
            Qt::QueuedConnection);
    creator->create();
    return false;
}

void Base::moveToThread(QThread *thread)
{
    // Moved one by one, since QObject::moveToThread takes only QObject children along, and the
    // numbers are held by shared pointers.
    for (const PhoneNumberPtr &number : std::as_const(m_numbers)) {
        if (number)
            number->moveToThread(thread);
    }
    QObject::moveToThread(thread);
}

bool Base::numbersEqual(const PhoneNumberPtr &left, const PhoneNumberPtr &right)
{
    // Two null entries are equal; one null and one set are not.
    if (!left || !right)
        return !left && !right;
    return left->number() == right->number() && left->type() == right->type()
        && left->description() == right->description() && left->dtmf() == right->dtmf()
        && left->id() == right->id();
}

bool Base::numberListsEqual(const NumbersContainerT &left, const NumbersContainerT &right)
{
    // Order counts: the same numbers in another order make the lists differ.
    if (left.size() != right.size())
        return false;
    for (qsizetype i = 0; i < left.size(); ++i) {
        if (!numbersEqual(left.at(i), right.at(i)))
            return false;
    }
    return true;
}

void Base::setId(const Id &id)
{
    if (m_id == id)
        return;
    m_id = id;
    emit idChanged(m_id);
}

bool Base::storeSearchable(QString &field, const QString &value)
{
    if (field == value)
        return false;
    // Stored before the terms are updated, so the rebuild sees the new value
    // and no longer the old one.
    const QString oldValue = std::exchange(field, value);
    // The field already holds the new value here, so the re-add pass in updateSearchTerm sees the
    // current words only.
    updateSearchTerm(value, oldValue);
    return true;
}

void Base::setName(const QString &name)
{
    if (storeSearchable(m_name, name))
        emit nameChanged(m_name);
}

void Base::setSurname(const QString &surname)
{
    if (storeSearchable(m_surname, surname))
        emit surnameChanged(m_surname);
}

void Base::setPatronymic(const QString &patronymic)
{
    if (storeSearchable(m_patronymic, patronymic))
        emit patronymicChanged(m_patronymic);
}

void Base::setCompany(const QString &company)
{
    if (storeSearchable(m_company, company))
        emit companyChanged(m_company);
}

void Base::setPosition(const QString &position)
{
    if (storeSearchable(m_position, position))
        emit positionChanged(m_position);
}

void Base::setAddress(const QString &address)
{
    // No comparison, unlike the other setters.
    m_address = address;
    emit addressChanged(m_address);
}

void Base::setEmails(const QJsonArray &emails)
{
    setJsonFields(emails, m_emails);
    emit emailsChanged(m_emails);
}

void Base::setWebUrls(const QJsonArray &webUrls)
{
    setJsonFields(webUrls, m_webUrls);
    emit webUrlsChanged(m_webUrls);
}

void Base::setNumbers(NumbersContainerT numbers)
{
    // Compared by value: an equal list made of other PhoneNumber objects is ignored, and the
    // record keeps its present objects.
    if (numberListsEqual(m_numbers, numbers))
        return;
    m_numbers = std::move(numbers);
    emit numbersChanged();
}

void Base::setHidden(bool val)
{
    if (m_hidden == val)
        return;
    m_hidden = val;
    // The identity goes along, so one slot connected to many records can tell which one changed.
    emit hiddenChanged(m_hidden, identity());
}

void Base::setIcon(const QByteArray &icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    emit iconChanged(m_icon);
}

void Base::setIconHash(const QByteArray &iconHash)
{
    if (m_iconHash == iconHash)
        return;
    m_iconHash = iconHash;
    // Emitting false makes bound views read thumbPresented() again, which starts a new thumbnail
    // from the avatar.
    ThumbsContainer::instance()->removeThumb(identity(), m_iconHash);
    emit thumbPresentedChanged(false);
    emit iconHashChanged(m_iconHash);
}

void Base::onThumbReady()
{
    emit thumbPresentedChanged(true);
}

} // namespace Model::Contacts
