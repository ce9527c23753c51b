/*
 * Holds the rows of the contacts screen's address-book list and fills them through queued
 * address-book actions, with Filter turning the search text into digits and words that decide
 * which contacts match. update() starts a load numbered in m_load with
 * IA_GetLoadedContactsWithFilter, and its answer reaches onFirstPage, which replaces the rows.
 * When nothing loaded matched but more may come, onFirstPage marks a pending reset and goes on
 * with fetchMore(). fetchMore() asks IA_GetMoreContactsWithFilter for further matches under the
 * same load number, and onNextPage appends them, clearing the old rows first when a reset is
 * pending. m_busy keeps fetchMore() from starting while a request is out, and answers with an
 * older load number are dropped.
 */
#include "platformcontactsmodel.h"

#include "contactbase.h"
#include "contactslog.h"
#include "contactsstoragecacheresetedobserver.h"
#include "getloadedcontactswithfilter.h"
#include "getmorecontactswithfilter.h"
#include "interactorowner.h"
#include "permissionscontactsgrantedobserver.h"
#include "phonenumberformatterregexp.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using Model::Contacts::ContactConstPtr_t;
using Model::Contacts::ContactConstPtrList_t;

// The filter as one value: copied into each load, so a load reads the filter
// of the moment it was asked for while the user types on.
class PlatformContactsModel::Filter
{
public:
    Filter() = default;

    explicit Filter(const QString &text)
        : m_text(text.trimmed())
    {
        // Text made only of digits, blanks, plus signs, hyphens and brackets counts as a number,
        // and m_digits keeps just its digits, so "+7 (912) 345" becomes "7912345"; text of signs
        // alone leaves m_digits empty and matching falls to the words.
        static const QRegularExpression numberLike(QStringLiteral("^[\\d\\s\\+\\-\\(\\)]+$"));
        static const QRegularExpression notDigit(QStringLiteral("[^0-9]"));
        if (numberLike.match(m_text).hasMatch())
            m_digits = QString(m_text).remove(notDigit);
        // Split at blanks; the text is already trimmed, so a non-empty text gives at least one
        // word.
        m_words = m_text.split(u' ', Qt::SkipEmptyParts);
    }

    const QString &text() const { return m_text; }

    bool matches(const ContactConstPtr_t &contact) const
    {
        // A contact without numbers is never listed, whatever the filter; an empty filter accepts
        // every other one.
        if (!contact)
            return false;
        const QStringList numbers = contact->numbers();
        if (numbers.isEmpty())
            return false;
        if (m_text.isEmpty())
            return true;
        if (!m_digits.isEmpty()) {
            // A Russian trunk "8" stands for the country code the stored
            // numbers begin with, whether the digits were typed solid or
            // spaced.
            const QString withCountryCode =
                m_digits.size() > 1 && m_digits.startsWith(u'8') ? u'7' + m_digits.mid(1) : QString();
            // Example: typed "8 912" gives "8912" and "7912"; a stored "79121234567" matches by
            // its start, "123891200" by containing "8912".
            for (const QString &number : numbers) {
                if (number.contains(m_digits)
                    || (!withCountryCode.isEmpty() && number.startsWith(withCountryCode)))
                    return true;
            }
        }
        if (m_words.isEmpty())
            return true;
        // Number-like text that matched no number still goes on here. Each word must begin some
        // search term, case ignored, though not the same term: "jo sm" accepts a contact with the
        // terms "John" and "Smith".
        const QSet<QString> &terms = contact->searchTerms();
        for (const QString &word : m_words) {
            const bool begins = std::any_of(terms.cbegin(), terms.cend(), [&word](const QString &term) {
                return term.startsWith(word, Qt::CaseInsensitive);
            });
            if (!begins)
                return false;
        }
        return true;
    }

private:
    QString m_text;
    QString m_digits;
    QStringList m_words;
};

PlatformContactsModel::PlatformContactsModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_filter(std::make_unique<Filter>())
{
    qCDebug(lcContacts).noquote() << Q_FUNC_INFO;
    // Both observers re-run update(): a reset address-book cache or newly granted access may
    // change which contacts there are.
    Interactor::Owner *owner = Interactor::Owner::instance();
    owner->inqueueAction(
        new Interactor::Action::Platform::IA_ContactsStorageCacheResetedObserver(this, [this] { update(); }));
    owner->inqueueAction(
        new Interactor::Action::IA_PermissionsContactsGrantedObserver(this, [this] { update(); }));
    update();
}

PlatformContactsModel::~PlatformContactsModel() = default;

int PlatformContactsModel::rowCount(const QModelIndex &) const
{
    return int(m_rows.size());
}

QVariant PlatformContactsModel::data(const QModelIndex &index, int role) const
{
    // Rows outside the list give an empty value for every role.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const ContactConstPtr_t &contact = m_rows.at(index.row());
    switch (role) {
    case IndexRole:
        return index.row();
    case ContactIdRole:
        return contact->id();
    case ContactNameRole: {
        const QString name = contact->fullName();
        // A contact without a name shows its first number in display format.
        if (name.isEmpty() && !contact->numbers().isEmpty())
            return PhoneNumberFormatterRegexp(contact->numbers().first()).visibleNumber;
        return name;
    }
    case ContactNumberRole:
        // value(0) gives an empty string for a contact without numbers instead of reading past the
        // list.
        return contact->numbers().value(0);
    case ContactIconRole:
        return contact->icon();
    case ContactIdentityRole:
        return QVariant::fromValue(contact->identity());
    case ContactThumbReadyRole:
        return contact->thumbPresented();
    default:
        return {};
    }
}

QHash<int, QByteArray> PlatformContactsModel::roleNames() const
{
    return {
        {IndexRole, QByteArrayLiteral("index")},
        {ContactIdRole, QByteArrayLiteral("contact_id")},
        {ContactNameRole, QByteArrayLiteral("contact_name")},
        {ContactNumberRole, QByteArrayLiteral("contact_number")},
        {ContactIconRole, QByteArrayLiteral("contact_icon")},
        {ContactIdentityRole, QByteArrayLiteral("contact_identity")},
        {ContactThumbReadyRole, QByteArrayLiteral("contact_thumbready")},
    };
}

bool PlatformContactsModel::canFetchMore(const QModelIndex &) const
{
    return m_canFetchMore;
}

void PlatformContactsModel::setBusy(bool busy)
{
    // Signals only on a real change; setCanFetchMore() follows the same rule.
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged(m_busy);
}

void PlatformContactsModel::setCanFetchMore(bool canFetchMore)
{
    if (m_canFetchMore == canFetchMore)
        return;
    m_canFetchMore = canFetchMore;
    emit canFetchMoreChanged(m_canFetchMore);
}

QString PlatformContactsModel::filterString() const
{
    return m_filter->text();
}

void PlatformContactsModel::setFilterString(const QString &text)
{
    if (text == m_filter->text()) {
        emit sameFilterString();
        return;
    }
    // Running loads keep the filter copies they took; update() then starts a load with a higher
    // number, so their answers are dropped.
    m_filter = std::make_unique<Filter>(text);
    update();
}

bool PlatformContactsModel::contactMatchesFilter(const ContactConstPtr_t &contact) const
{
    return m_filter->matches(contact);
}

void PlatformContactsModel::update()
{
    qCDebug(lcContacts).noquote() << Q_FUNC_INFO << "filter string: " << m_filter->text();
    // Set before the answer comes, so a view sees a load in progress, and fetchMore() does nothing
    // until onFirstPage clears busy.
    setCanFetchMore(true);
    setBusy(true);
    // The lambda carries this number so onFirstPage can tell an answer that a newer update()
    // overtook.
    const quint64 load = ++m_load;
    auto *action = new Interactor::Action::Platform::IA_GetLoadedContactsWithFilter(
        [filter = *m_filter](const ContactConstPtr_t &contact) { return filter.matches(contact); },
        kPageSize);
    connect(action, &Interactor::Action::Platform::IA_GetLoadedContactsWithFilter::contactsLoaded, this,
            [this, load](const ContactConstPtrList_t &contacts, bool canFetchMore) {
                onFirstPage(load, contacts, canFetchMore);
            });
    Interactor::Owner::instance()->inqueueAction(action);
}

void PlatformContactsModel::onFirstPage(quint64 load, const ContactConstPtrList_t &contacts,
                                        bool canFetchMore)
{
    qCDebug(lcContacts).noquote() << Q_FUNC_INFO << "PlatformContactsModel::update: " << contacts.size()
                                  << "contacts, canFetchMore:" << (canFetchMore ? "true" : "false");
    // A stale answer changes nothing, not even busy, which belongs to the newer load.
    if (load != m_load)
        return;
    setBusy(false);
    setCanFetchMore(canFetchMore);
    // Rows are replaced when matches came or when the book has ended; an empty result with false
    // clears the list.
    if (!contacts.isEmpty() || !canFetchMore) {
        resetTo(contacts);
        return;
    }
    // Nothing matched among what is loaded, but more may come: the rows stay
    // until the next page replaces them.
    m_resetPending = true;
    // busy was cleared just above, so this call is not skipped.
    fetchMore(QModelIndex());
}

// A list has rows under the root only: the parent is always the root.
void PlatformContactsModel::fetchMore(const QModelIndex &)
{
    // One page request at a time: a scroll during a load asks nothing.
    if (m_busy)
        return;
    setBusy(true);
    // The current number, not a new one: a later update() makes this answer stale.
    const quint64 load = m_load;
    auto *action = new Interactor::Action::Platform::IA_GetMoreContactsWithFilter(
        [filter = *m_filter](const ContactConstPtr_t &contact) { return filter.matches(contact); },
        kPageSize);
    connect(action, &Interactor::Action::Platform::IA_GetMoreContactsWithFilter::contactsLoaded, this,
            [this, load](const ContactConstPtrList_t &contacts, bool canFetchMore) {
                onNextPage(load, contacts, canFetchMore);
            });
    Interactor::Owner::instance()->inqueueAction(action);
}

void PlatformContactsModel::onNextPage(quint64 load, const ContactConstPtrList_t &contacts, bool canFetchMore)
{
    qCDebug(lcContacts).noquote() << Q_FUNC_INFO << "PlatformContactsModel::fetchMore: " << contacts.size()
                                  << "contacts, canFetchMore:" << (canFetchMore ? "true" : "false");
    // A stale answer leaves rows, canFetchMore and busy to the newer load.
    if (load != m_load)
        return;
    setCanFetchMore(canFetchMore);
    // The rows of the previous filter go only now, just before the new matches arrive, so the list
    // does not blank while pages are read.
    if (m_resetPending) {
        m_resetPending = false;
        resetTo({});
    }
    if (!contacts.isEmpty()) {
        const int first = int(m_rows.size());
        // Example: with 20 rows, 5 new contacts become rows 20 to 24.
        beginInsertRows(QModelIndex(), first, first + int(contacts.size()) - 1);
        m_rows.append(contacts);
        endInsertRows();
    }
    // busy clears only after the rows are in place.
    setBusy(false);
}

void PlatformContactsModel::resetTo(const ContactConstPtrList_t &contacts)
{
    // A full reset rather than row changes: the new list may share nothing with the old.
    beginResetModel();
    m_rows = contacts;
    endResetModel();
}
