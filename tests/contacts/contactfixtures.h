/*
 * Builds contact records for the contact-list tests. contact() creates a record of the given kind
 * through the factory and fills its id, names, position and one PhoneNumber per string, while
 * workplace() and service() only fix the kind. fixtureWorkplaces() and fixtureServices() return
 * fixed lists built this way. TestLoader lets a test emit the loader signals by hand, and
 * shownIds() reads back which ids a model shows.
 */
#pragma once

// Contact records, a loader the test drives, and the fixture company the
// contact-list tests search.

#include "abstractcontactsloader.h"
#include "contactfactory.h"
#include "contactworkplace.h"

#include <QAbstractItemModel>
#include <QStringList>

namespace ContactFixtures {

// Numbers are given as plain strings. Each one becomes a PhoneNumber whose other three fields are
// empty strings or zero, so an empty list gives a record with no numbers at all.
inline Model::Contacts::ContactPtr_t contact(Model::Contacts::Kinds kind, const QString &id,
                                             const QString &name, const QString &surname = QString(),
                                             const QStringList &numbers = QStringList(),
                                             const QString &position = QString())
{
    Model::Contacts::ContactPtr_t record = Model::Contacts::Factory::create(kind);
    record->setId(id);
    record->setName(name);
    record->setSurname(surname);
    record->setPosition(position);
    Model::Contacts::Base::NumbersContainerT container;
    for (const QString &number : numbers)
        container.append(QSharedPointer<PhoneNumber>::create(number, QString(), QString(), qint64(0)));
    record->setNumbers(container);
    return record;
}

inline Model::Contacts::ContactPtr_t workplace(const QString &id, const QString &name,
                                               const QString &surname = QString(),
                                               const QStringList &numbers = QStringList(),
                                               const QString &position = QString())
{
    return contact(Model::Contacts::Kinds::Workplace, id, name, surname, numbers, position);
}

inline Model::Contacts::ContactPtr_t service(const QString &id, const QString &name, const QString &number)
{
    return contact(Model::Contacts::Kinds::Service, id, name, QString(), {number});
}

// objectCast gives a null pointer when the record is not a Model::Contacts::Workplace, so callers
// must pass records made by workplace().
inline QSharedPointer<Model::Contacts::Workplace> asWorkplace(const Model::Contacts::ContactPtr_t &record)
{
    return record.objectCast<Model::Contacts::Workplace>();
}

// A loader whose lists the test hands over.
class TestLoader : public AbstractContactsLoader
{
public:
    using AbstractContactsLoader::AbstractContactsLoader;

    // Only counts the calls, so a test can check how often a model asked for a reload. No list
    // arrives until the test calls deliver().
    void reload() override { ++reloads; }
    void deliver(const Model::Contacts::ContactPtrList_t &contacts) { emit reloaded(contacts); }
    void reportMaxId(int id) { emit maxContactIdLoaded(id); }

    int reloads = 0;
};

// A company of colleagues with names in Latin and Cyrillic letters, numbers
// stored in several writings, one own workplace, one hidden colleague and one
// still being set up, plus two service contacts.
inline Model::Contacts::ContactPtrList_t fixtureWorkplaces()
{
    using namespace Qt::StringLiterals;
    Model::Contacts::ContactPtrList_t list {
        workplace(u"101"_s, u"Anna"_s, u"Lee"_s, {u"+79161234567"_s}, u"Sales manager"_s),
        workplace(u"102"_s, u"Bob"_s, u"Annan"_s, {u"84957654321"_s}, u"Support"_s),
        workplace(u"103"_s, u"Анна"_s, u"Смирнова"_s, {u"+7 (812) 555-01-02"_s}, u"Бухгалтер"_s),
        workplace(u"104"_s, u"Иван"_s, u"Петров"_s, {u"201"_s}, u"Директор"_s),
        workplace(u"105"_s, u"Carl"_s, u"O'Neil"_s, {u"+44 20 7946 0958"_s}),
        workplace(u"106"_s, u"Hidden"_s, u"Person"_s, {u"+79160000001"_s}),
        workplace(u"107"_s, u"Myself"_s, u"Owner"_s, {u"+79160000002"_s}),
        workplace(u"108"_s, u"New"_s, u"Hire"_s, {u"+79160000003"_s}),
    };
    // The indexes follow the list above: 5 is id 106 (Hidden Person), 6 is 107 (Myself Owner) and
    // 7 is 108 (New Hire). Reordering the list moves these settings to other colleagues.
    list.at(5)->setHidden(true);
    asWorkplace(list.at(6))->setIsMine(true);
    asWorkplace(list.at(7))->setPercentOfCreation(40);
    asWorkplace(list.at(7))->setProcessName(Model::Contacts::Workplace::ProcessAdding);
    return list;
}

inline Model::Contacts::ContactPtrList_t fixtureServices()
{
    using namespace Qt::StringLiterals;
    // The second service shares +79161234567 with Anna Lee (101), so a search by that number can
    // match in both lists.
    return {service(u"1"_s, u"Support line"_s, u"0611"_s),
            service(u"2"_s, u"Test call"_s, u"+79161234567"_s)};
}

// The ids of the rows a model shows, in row order.
inline QStringList shownIds(const QAbstractItemModel &model, int identityRole)
{
    QStringList ids;
    // Reads column 0 of each row with identityRole and keeps the second member of the Identity
    // value, in row order. An empty model gives an empty list.
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.index(row, 0).data(identityRole).value<Model::Contacts::Identity>().second);
    return ids;
}

} // namespace ContactFixtures
