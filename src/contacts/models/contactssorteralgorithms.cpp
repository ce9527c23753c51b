/*
 * Orders contacts by a precomputed key: named before unnamed, then the full name turned into code
 * points where letters fold to lower case and any other unit is moved above every letter, then
 * identity. sortByFullname builds each key once, sorts the pairs stably and writes the pointers
 * back. threadedSortByFullname does the same on the global pool and hands the result to a
 * callback.
 */
#include "contactssorteralgorithms.h"

#include "contactbase.h"
#include "pooltask.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ContactsSorterAlgorithms {

namespace {

// Letters, folded to lower case, come first; every other code unit after
// them, in code order.
constexpr char32_t kAfterLetters = 0x10000;

struct SortKey
{
    bool unnamed = false;
    std::u32string name;
    Model::Contacts::Identity identity;

    bool operator<(const SortKey &other) const
    {
        // A named contact is less than an unnamed one, so unnamed contacts sort last.
        if (unnamed != other.unnamed)
            return !unnamed;
        if (name != other.name)
            return name < other.name;
        // Identity breaks ties between names that read alike, so the order is total.
        return identity < other.identity;
    }
};

bool isLetter(QChar unit)
{
    const char16_t u = unit.unicode();
    // ASCII letters are checked directly, other units below 0x80 never count as letters, and
    // QChar::isLetter decides the rest.
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= 0x80 && unit.isLetter());
}

SortKey keyOf(const Model::Contacts::Base &contact)
{
    SortKey key;
    key.unnamed = contact.name().isEmpty() && contact.surname().isEmpty();
    const QString fullName = contact.fullName();
    key.name.reserve(size_t(fullName.size()));
    for (const QChar unit : fullName)
        key.name.push_back(isLetter(unit) ? char32_t(unit.toLower().unicode())
                                          : kAfterLetters + char32_t(unit.unicode()));
    key.identity = contact.identity();
    return key;
}

} // namespace

bool lessByFullname(const Model::Contacts::ContactPtr_t &left, const Model::Contacts::ContactPtr_t &right)
{
    return keyOf(*left) < keyOf(*right);
}

void sortByFullname(Model::Contacts::ContactPtrList_t &contacts)
{
    std::vector<std::pair<SortKey, Model::Contacts::ContactPtr_t>> keyed;
    keyed.reserve(size_t(contacts.size()));
    for (Model::Contacts::ContactPtr_t &contact : contacts) {
        // Null entries are dropped, so the list can come back shorter.
        if (contact)
            keyed.emplace_back(keyOf(*contact), std::move(contact));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &left, const auto &right) { return left.first < right.first; });
    contacts.clear();
    contacts.reserve(qsizetype(keyed.size()));
    for (auto &entry : keyed)
        contacts.append(std::move(entry.second));
}

void threadedSortByFullname(Model::Contacts::ContactPtrList_t &&contacts,
                            std::function<void(Model::Contacts::ContactPtrList_t)> callback)
{
    runOnGlobalPool<Model::Contacts::ContactPtrList_t>(
        [sorted = std::move(contacts)]() mutable {
            sortByFullname(sorted);
            return sorted;
        },
        [callback = std::move(callback)](const Model::Contacts::ContactPtrList_t &sorted) {
            callback(sorted);
        });
}

} // namespace ContactsSorterAlgorithms
