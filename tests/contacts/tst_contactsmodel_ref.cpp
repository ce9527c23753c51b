// The list of one contact source: reloads sorted off the model's thread and
// applied in place or as a reset, the indexes by identity and number, the
// single changes, and changes asked for from a worker thread while another
// thread reads.
#include "contactfixtures.h"
#include "contactsmodel_ref.h"
#include "contactssorteralgorithms.h"
#include "phonenumberstring.h"
#include "threadedmodeltesting.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using namespace ContactFixtures;
using namespace Qt::StringLiterals;
using Model::Contacts::ContactPtr_t;
using Model::Contacts::ContactPtrList_t;
using Model::Contacts::Identity;
using Model::Contacts::Kinds;

namespace {

constexpr int kIdentityRole = ContactsModel_ref::ContactIdentityRole;

// One model per test, with a spy on each signal the tests count. Members are built in declaration
// order, so the loader exists before the model takes it, and the model exists before the tester
// and spies attach to it; they are destroyed in reverse, before the model.
struct Fixture
{
    Fixture()
        : loader(new TestLoader)
        , model(loader, ContactsModel_ref::Workplaces)
        , tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest)
        , reloaded(&model, &ContactsModel_ref::contactsReloaded)
        , reset(&model, &QAbstractItemModel::modelReset)
        , changed(&model, &QAbstractItemModel::dataChanged)
        , inserted(&model, &QAbstractItemModel::rowsInserted)
        , removed(&model, &QAbstractItemModel::rowsRemoved)
        , contactChanged(&model, &ContactsModel_ref::contactChanged)
    { }

    // Delivers a list and waits for the sorted list to be applied.
    bool reload(const ContactPtrList_t &contacts)
    {
        // Counting from the current number of reloads makes the wait end on the reload caused by
        // this delivery, not an earlier one; after 5000 ms without it the method returns false,
        // which every caller passes to QVERIFY.
        const qsizetype before = reloaded.count();
        loader->deliver(contacts);
        return QTest::qWaitFor([&] { return reloaded.count() > before; }, 5000);
    }

    int rowSignals() const
    {
        // Sum of the four row-level signals, so zero means a view saw no change at all.
        return int(reset.count() + changed.count() + inserted.count() + removed.count());
    }

    void clearSpies()
    {
        // Lets a test count only what its own step causes, not what its setup caused.
        reloaded.clear();
        reset.clear();
        changed.clear();
        inserted.clear();
        removed.clear();
        contactChanged.clear();
    }

    TestLoader *loader;
    ContactsModel_ref model;
    QAbstractItemModelTester tester;
    QSignalSpy reloaded;
    QSignalSpy reset;
    QSignalSpy changed;
    QSignalSpy inserted;
    QSignalSpy removed;
    QSignalSpy contactChanged;
};

ContactPtrList_t threeColleagues()
{
    // Given out of name order (Cid, Ann, Bob) so a sorted model shows ids 1, 2, 3; input index 1
    // is Ann and index 2 is Bob, which the tests rely on when editing copies.
    return {workplace(u"3"_s, u"Cid"_s, QString(), {u"+74950000003"_s}),
            workplace(u"1"_s, u"Ann"_s, QString(), {u"+74950000001"_s}),
            workplace(u"2"_s, u"Bob"_s, QString(), {u"+74950000002"_s})};
}

ContactPtr_t copyOf(const ContactPtr_t &contact)
{
    // clone gives a separate record with the same identity; singleChanges uses one to offer an
    // identity that is already listed.
    return ContactPtr_t(contact->clone());
}

ContactPtrList_t copiesOf(const ContactPtrList_t &contacts)
{
    ContactPtrList_t copies;
    for (const ContactPtr_t &contact : contacts)
        copies.append(copyOf(contact));
    return copies;
}

} // namespace

// Each slot builds its own Fixture, so no model state carries from one test to the next.
class tst_ContactsModel_ref : public QObject
{
    Q_OBJECT

private slots:
    void reloadIsSortedAndFillsTheIndexes();
    void reloadWithTheSameContactsChangesNothing();
    void emptyReloads();
    void reloadWithChangedNumbersUpdatesInPlace();
    void reloadThatReordersResets();
    void directChangesOfAListedRecordAreFollowed();
    void newestReloadWins();
    void modelGoneBeforeItsSortEnds();
    void equivalentNumbersFindTheNewestWriter();
    void rolesOfAWorkplace();
    void dataOutsideTheRowsAndRoles();
    void singleChanges();
    void updateMergesByIdText();
    void hiddenFlagIsAnnounced();
    void nextContactIdCountsFromTheLoadersId();
    void sortOrder_data();
    void sortOrder();
    void sortIsAStrictWeakOrdering();
    void changesFromAWorkerWhileAnotherThreadReads();
};

void tst_ContactsModel_ref::reloadIsSortedAndFillsTheIndexes()
{
    Fixture f;
    QVERIFY(f.reload(threeColleagues()));
    QCOMPARE(shownIds(f.model, kIdentityRole), QStringList({u"1"_s, u"2"_s, u"3"_s}));
    QCOMPARE(f.reset.count(), 1);
    QCOMPARE(f.model.property("count").toInt(), 3);
    // The number is given with a leading 8 and no plus, yet Bob's stored +74950000002 is expected
    // to match, so lookup compares numbers in an equivalent form rather than as raw text.
    QCOMPARE(f.model.contactByNumber(PhoneNumberString(u"84950000002"_s))->id(), u"2"_s);
    QCOMPARE(f.model.contactByIdentity({quint8(Kinds::Workplace), u"3"_s})->name(), u"Cid"_s);
    // Cid, delivered first, lands at row 2 once sorted.
    QCOMPARE(f.model.indexByContactIdentity({quint8(Kinds::Workplace), u"3"_s}), std::optional<int>(2));
    QCOMPARE(f.model.contact(0)->id(), u"1"_s);
    // Row 3 equals the count and -1 is negative; both are expected to give a null pointer rather
    // than fail.
    QVERIFY(!f.model.contact(3));
    QVERIFY(!f.model.contact(-1));
    QCOMPARE(f.model.contactByCondition([](const auto &c) { return c->name().startsWith(u'B'); })->id(),
             u"2"_s);
    QCOMPARE(f.model.contactsByCondition([](const auto &c) { return c->id() != u"2"_s; }).size(), 2);
    // An empty condition yields an empty list and a null record instead of being called.
    QVERIFY(f.model.contactsByCondition({}).isEmpty());
    QVERIFY(!f.model.contactByCondition({}));
    QVERIFY(!f.model.indexByContact({}));
    // The first reload is expected to announce each of the three records once.
    QCOMPARE(f.contactChanged.count(), 3);
}

void tst_ContactsModel_ref::reloadWithTheSameContactsChangesNothing()
{
    Fixture f;
    QVERIFY(f.reload(threeColleagues()));
    f.clearSpies();
    QVERIFY(f.reload(threeColleagues()));
    // A reload whose sorted list matches what is shown must not touch rows, yet it still reports
    // that it finished.
    QCOMPARE(f.rowSignals(), 0);
    QCOMPARE(f.reloaded.count(), 1);
    QCOMPARE(f.contactChanged.count(), 0);
}

void tst_ContactsModel_ref::emptyReloads()
{
    Fixture f;
    // An empty list into an empty model leaves nothing to reset.
    QVERIFY(f.reload({}));
    QCOMPARE(f.rowSignals(), 0);
    QCOMPARE(f.reloaded.count(), 1);

    QVERIFY(f.reload(threeColleagues()));
    const ContactPtr_t ann = f.model.contact(0);
    f.clearSpies();
    // Emptying a filled list is one reset, and both indexes must be dropped along with the rows.
    QVERIFY(f.reload({}));
    QCOMPARE(f.reset.count(), 1);
    QCOMPARE(f.model.rowCount(), 0);
    QVERIFY(!f.model.contactByNumber(PhoneNumberString(u"+74950000001"_s)));
    QVERIFY(!f.model.contactByIdentity(ann->identity()));
}

void tst_ContactsModel_ref::reloadWithChangedNumbersUpdatesInPlace()
{
    Fixture f;
    QVERIFY(f.reload(threeColleagues()));
    const ContactPtr_t storedBob = f.model.contact(1);
    f.clearSpies();

    ContactPtrList_t next = copiesOf(threeColleagues());
    // Input index 2 is Bob; only his number changes, so his sorted row 1 is the one expected in
    // dataChanged.
    next[2] = workplace(u"2"_s, u"Bob"_s, QString(), {u"+74950000222"_s});
    QVERIFY(f.reload(next));
    QCOMPARE(f.reset.count(), 0);
    QCOMPARE(f.changed.count(), 1);
    QCOMPARE(f.changed.first().at(0).toModelIndex().row(), 1);
    QCOMPARE(f.contactChanged.count(), 1);
    // The row keeps its record; the values are new.
    QCOMPARE(f.model.contact(1), storedBob);
    // The stored record itself took the new number, and the number index follows it, so the old
    // number finds nothing.
    QCOMPARE(storedBob->mainNumber(), u"+74950000222"_s);
    QCOMPARE(f.model.contactByNumber(PhoneNumberString(u"+74950000222"_s)), storedBob);
    QVERIFY(!f.model.contactByNumber(PhoneNumberString(u"+74950000002"_s)));
}

void tst_ContactsModel_ref::reloadThatReordersResets()
{
    Fixture f;
    QVERIFY(f.reload(threeColleagues()));
    f.clearSpies();
    ContactPtrList_t next = copiesOf(threeColleagues());
    next[1]->setName(u"Zoe"_s); // Ann renamed: now sorts last
    QVERIFY(f.reload(next));
    // A change of order is applied as one reset, with no dataChanged alongside it.
    QCOMPARE(f.reset.count(), 1);
    QCOMPARE(f.changed.count(), 0);
    QCOMPARE(shownIds(f.model, kIdentityRole), QStringList({u"2"_s, u"3"_s, u"1"_s}));
}

void tst_ContactsModel_ref::directChangesOfAListedRecordAreFollowed()
{
    Fixture f;
    QVERIFY(f.reload(threeColleagues()));
    QSignalSpy historyReload(&f.model, &ContactsModel_ref::someContactsChangedNeedHistoryReload);
    f.changed.clear();
    // Changing a listed record directly, outside the model, is still expected to yield one
    // dataChanged and one request to reload history.
    f.model.contact(0)->addNumber(PhoneNumber(u"+74950009999"_s, QString(), QString(), 0));
    QCOMPARE(historyReload.count(), 1);
    QCOMPARE(f.changed.count(), 1);
    // Display text is the full name, position and numbers joined by single blanks; Ann has no
    // surname and no position, so two blanks follow her name, while Bob, with a position, has one.
    QCOMPARE(f.model.index(0).data().toString(), u"Ann  +74950000001 +74950009999"_s);
    f.model.contact(1)->setPosition(u"Sales"_s);
    QCOMPARE(f.changed.count(), 2);
    QCOMPARE(f.model.index(1).data().toString(), u"Bob Sales +74950000002"_s);
}

void tst_ContactsModel_ref::newestReloadWins()
{
    Fixture f;
    // Two reloads in flight: the older one must not overwrite the newer,
    // whichever sort ends first.
    f.loader->deliver(threeColleagues());
    // The second delivery holds only id 9; the test waits for the first finished reload, then for
    // the pool, so both sorts have ended before the check.
    f.loader->deliver({workplace(u"9"_s, u"Only"_s)});
    QTRY_COMPARE(f.reloaded.count(), 1);
    QThreadPool::globalInstance()->waitForDone(5000);
    // A fixed wait: proves that the older reload's late answer changes nothing.
    QTest::qWait(20);
    QCOMPARE(f.reloaded.count(), 1);
    QCOMPARE(shownIds(f.model, kIdentityRole), QStringList({u"9"_s}));
}

void tst_ContactsModel_ref::modelGoneBeforeItsSortEnds()
{
    auto *loader = new TestLoader;
    // Built without a fixture so the model can be deleted while its sort still runs.
    auto *model = new ContactsModel_ref(loader, ContactsModel_ref::Workplaces);
    ContactPtrList_t many;
    // 2000 records whose names repeat every 97 give the sort enough work that it is likely still
    // running at the delete.
    for (int n = 0; n < 2000; ++n)
        many.append(workplace(QString::number(n), u"Name "_s + QString::number(n % 97)));
    loader->deliver(many);
    delete model;
    // Pool work must still finish within 10 s after its model is gone.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    // The sort's answer arrives with nothing left to serve.
    // A fixed wait: proves that the sort's late answer, with no model left, does no harm.
    QTest::qWait(50);
}

void tst_ContactsModel_ref::equivalentNumbersFindTheNewestWriter()
{
    Fixture f;
    const ContactPtr_t first = workplace(u"1"_s, u"Ann"_s, QString(), {u"+79161234567"_s});
    // Both forms are expected to denote the same number; Bob, added last, is what the lookup
    // returns.
    const ContactPtr_t second = workplace(u"2"_s, u"Bob"_s, QString(), {u"8 (916) 123-45-67"_s});
    QVERIFY(f.model.add(first));
    QVERIFY(f.model.add(second));
    QCOMPARE(f.model.contactByNumber(PhoneNumberString(u"79161234567"_s)), second);
    QVERIFY(f.model.deleteContact(second->identity()));
    // Deleting the newest writer lets the lookup fall back to the earlier record still listed.
    QCOMPARE(f.model.contactByNumber(PhoneNumberString(u"79161234567"_s)), first);
}

void tst_ContactsModel_ref::rolesOfAWorkplace()
{
    Fixture f;
    const ContactPtr_t record =
        workplace(u"7"_s, u"Ann"_s, u"Lee"_s, {u"+74950000001"_s, u"201"_s}, u"Sales"_s);
    // asWorkplace gives the workplace setters for the same record, so the values set here are read
    // back through the roles below.
    const auto colleague = asWorkplace(record);
    colleague->setPercentOfCreation(60);
    colleague->setCreatingToken(u"tok"_s);
    colleague->setProcessName(Model::Contacts::Workplace::ProcessEditing);
    colleague->setAName(42);
    colleague->setIsMine(true);
    record->setIcon("aWNvbg==");
    QVERIFY(f.model.add(record));
    const QModelIndex row = f.model.index(0);
    const auto role = [&row](int r) {
        return row.data(r);
    };
    // Display joins name, surname, position and every number, while the number role gives only the
    // first.
    QCOMPARE(role(Qt::DisplayRole).toString(), u"Ann Lee Sales +74950000001 201"_s);
    QCOMPARE(role(ContactsModel_ref::ContactIdentityRole).value<Identity>(), record->identity());
    QCOMPARE(role(ContactsModel_ref::ContactNameRole).toString(), u"Ann Lee"_s);
    QCOMPARE(role(ContactsModel_ref::ContactPositionRole).toString(), u"Sales"_s);
    QCOMPARE(role(ContactsModel_ref::ContactIconRole).toByteArray(), QByteArray("aWNvbg=="));
    QCOMPARE(role(ContactsModel_ref::ContactSelectedRole).toBool(), false);
    QCOMPARE(role(ContactsModel_ref::ContactNumberRole).toString(), u"+74950000001"_s);
    QCOMPARE(role(ContactsModel_ref::ContactListNumbersRole).toStringList(),
             QStringList({u"+74950000001"_s, u"201"_s}));
    QCOMPARE(role(ContactsModel_ref::MissedCallsRole).toInt(), 0);
    QCOMPARE(role(ContactsModel_ref::UnreadMessagesRole).toInt(), 0);
    QCOMPARE(role(ContactsModel_ref::OnlineStateRole).toString(), QString());
    QCOMPARE(role(ContactsModel_ref::SomeContactNumberInConnectionStateRole).toBool(), false);
    // A workplace reports true here; the service in the next test reports false.
    QCOMPARE(role(ContactsModel_ref::ContactIsKovRole).toBool(), true);
    QCOMPARE(role(ContactsModel_ref::PercentOfCreationRole).toInt(), 60);
    QCOMPARE(role(ContactsModel_ref::CreatingTokenRole).toString(), u"tok"_s);
    QCOMPARE(role(ContactsModel_ref::ProcessNameRole).toInt(),
             int(Model::Contacts::Workplace::ProcessEditing));
    QCOMPARE(role(ContactsModel_ref::KindRole).toInt(), int(Kinds::Workplace));
    QCOMPARE(role(ContactsModel_ref::HiddenRole).toBool(), false);
    QCOMPARE(role(ContactsModel_ref::IsMineRole).toBool(), true);
    // The integer aname comes back as its text.
    QCOMPARE(role(ContactsModel_ref::ContactANameRole).toString(), u"42"_s);

    const QHash<int, QByteArray> names = f.model.roleNames();
    // The next test expects roles 256 and 276, on either side of these two names, to give no data.
    QCOMPARE(names.size(), 19);
    QCOMPARE(names.value(257), QByteArray("contact_identity"));
    QCOMPARE(names.value(275), QByteArray("contact_aname"));
    QVERIFY(!names.contains(Qt::DisplayRole));
}

void tst_ContactsModel_ref::dataOutsideTheRowsAndRoles()
{
    Fixture f;
    QVERIFY(f.model.add(service(u"1"_s, u"Support"_s, u"0611"_s)));
    // A row past the single record, and roles 256 and 276, each give an invalid variant.
    QVERIFY(!f.model.data(f.model.index(0).siblingAtRow(1), Qt::DisplayRole).isValid());
    QVERIFY(!f.model.data(f.model.index(0), 256).isValid());
    QVERIFY(!f.model.data(f.model.index(0), 276).isValid());
    // No position: two blanks between the name and the numbers.
    QCOMPARE(f.model.data(f.model.index(0)).toString(), u"Support  0611"_s);
    QCOMPARE(f.model.data(f.model.index(0), ContactsModel_ref::IsMineRole).toBool(), false);
    QCOMPARE(f.model.data(f.model.index(0), ContactsModel_ref::ContactIsKovRole).toBool(), false);
}

void tst_ContactsModel_ref::singleChanges()
{
    Fixture f;
    QVERIFY(f.reload(threeColleagues()));
    f.clearSpies();
    const ContactPtr_t dan = workplace(u"4"_s, u"Dan"_s, QString(), {u"+74950000004"_s});
    // add appends: Dan goes to row 3, after the sorted three, not into name order.
    QVERIFY(f.model.add(dan));
    QVERIFY(!f.model.add(copyOf(dan))); // the identity is listed already
    QVERIFY(!f.model.add({}));
    QCOMPARE(f.inserted.count(), 1);
    QCOMPARE(f.model.contact(3), dan);

    // insert places the record at the given row, here between Ann and Bob.
    QVERIFY(f.model.insert(workplace(u"5"_s, u"Eve"_s), 1));
    QCOMPARE(shownIds(f.model, kIdentityRole), QStringList({u"1"_s, u"5"_s, u"2"_s, u"3"_s, u"4"_s}));
    // In this batch the second Fay and Dan are already listed, so only Fay and Gus are added,
    // making 7 rows; the call still returns true.
    QVERIFY(f.model.bulkInsertRows(
        {workplace(u"6"_s, u"Fay"_s), workplace(u"6"_s, u"Fay"_s), dan, workplace(u"7"_s, u"Gus"_s)}));
    QCOMPARE(f.model.rowCount(), 7);

    // After these moves the order is 4,1,5,2,3,6,7 and then 1,5,2,3,6,7,4; row 6 is the last valid
    // row, while row 7 equals the count and is refused.
    QVERIFY(f.model.move(dan, 0));
    QVERIFY(f.model.move(dan, 6));
    QCOMPARE(f.model.contact(6), dan);
    QVERIFY(!f.model.move(dan, 7));

    const ContactPtr_t renamed = workplace(u"4"_s, u"Dan"_s, u"Brown"_s, {u"+74950000044"_s});
    f.changed.clear();
    // The listed record with Dan's identity takes the new surname and number, with one dataChanged
    // and the number index updated; an identity that is not listed gives false.
    QVERIFY(f.model.updateContact(renamed));
    QCOMPARE(f.changed.count(), 1);
    QCOMPARE(dan->surname(), u"Brown"_s);
    QCOMPARE(f.model.contactByNumber(PhoneNumberString(u"+74950000044"_s)), dan);
    QVERIFY(!f.model.updateContact(workplace(u"99"_s, u"Nobody"_s)));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"invalid contact identity"_s));
    QVERIFY(!f.model.deleteContact({quint8(Kinds::Workplace), u"99"_s}));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"invalid contact identity"_s));
    // With one unknown identity the call reports false and warns, yet the known 1 and 6 are still
    // removed, leaving 5,2,3,7,4.
    QVERIFY(!f.model.deleteContacts({{quint8(Kinds::Workplace), u"1"_s},
                                     {quint8(Kinds::Workplace), u"99"_s},
                                     {quint8(Kinds::Workplace), u"6"_s}}));
    QCOMPARE(shownIds(f.model, kIdentityRole), QStringList({u"5"_s, u"2"_s, u"3"_s, u"7"_s, u"4"_s}));

    // clear also empties the identity index.
    f.model.clear();
    QCOMPARE(f.model.rowCount(), 0);
    QVERIFY(!f.model.contactByIdentity(dan->identity()));
}

void tst_ContactsModel_ref::updateMergesByIdText()
{
    Fixture f;
    QVERIFY(f.reload(threeColleagues()));
    const ContactPtr_t storedAnn = f.model.contact(0);
    ContactPtrList_t wanted {workplace(u"3"_s, u"Cid"_s, QString(), {u"+74950000003"_s}),
                             workplace(u"4"_s, u"Dan"_s),
                             workplace(u"1"_s, u"Ann"_s, u"Lee"_s, {u"+74950000001"_s})};
    // update makes the list match the wanted one in its given order, without sorting: 3 and 1 keep
    // their stored records, Bob is removed and Dan is added.
    f.model.update(wanted);
    QCOMPARE(shownIds(f.model, kIdentityRole), QStringList({u"3"_s, u"4"_s, u"1"_s}));
    // Ann's row holds the same record as before, now carrying the surname from the wanted copy.
    QCOMPARE(f.model.contact(2), storedAnn);
    QCOMPARE(storedAnn->surname(), u"Lee"_s);
    // An empty wanted list empties the model.
    f.model.update({});
    QCOMPARE(f.model.rowCount(), 0);
}

void tst_ContactsModel_ref::hiddenFlagIsAnnounced()
{
    Fixture f;
    const ContactPtr_t ann = workplace(u"1"_s, u"Ann"_s);
    QVERIFY(f.model.add(ann));
    f.changed.clear();
    // Setting the flag on a listed record is followed like any other direct change.
    ann->setHidden(true);
    QCOMPARE(f.changed.count(), 1);
    QCOMPARE(f.model.index(0).data(ContactsModel_ref::HiddenRole).toBool(), true);
    // Once removed, its changes are no longer this list's.
    QVERIFY(f.model.deleteContact(ann->identity()));
    f.changed.clear();
    ann->setHidden(false);
    QCOMPARE(f.changed.count(), 0);
}

void tst_ContactsModel_ref::nextContactIdCountsFromTheLoadersId()
{
    Fixture f;
    // With no id reported by the loader, counting starts at 1.
    QCOMPARE(f.model.getNextContactId(), 1);
    f.loader->reportMaxId(41);
    // Each call hands out the next id after the loader's 41.
    QCOMPARE(f.model.getNextContactId(), 42);
    QCOMPARE(f.model.getNextContactId(), 43);
    // Never an id the list holds.
    QVERIFY(f.model.add(workplace(u"70"_s, u"Ann"_s)));
    // Adding id 70 lifts the count above it, so the next id is 71, and the highest known id then
    // reports that same 71.
    QCOMPARE(f.model.getNextContactId(), 71);
    QCOMPARE(f.model.highestKnownContactId(), 71);
}

void tst_ContactsModel_ref::sortOrder_data()
{
    QTest::addColumn<ContactPtrList_t>("contacts");
    QTest::addColumn<QStringList>("order");
    // ann (id 2) and Ann (id 1) tie when case is ignored, so the smaller identity goes first.
    QTest::newRow("letter case ignored, identity breaks the tie")
        << ContactPtrList_t {workplace(u"2"_s, u"ann"_s), workplace(u"1"_s, u"Ann"_s),
                             workplace(u"3"_s, u"Bob"_s)}
        << QStringList({u"1"_s, u"2"_s, u"3"_s});
    // Zed comes before both 1st and _x.
    QTest::newRow("letters before digits and signs")
        << ContactPtrList_t {workplace(u"1"_s, u"1st"_s), workplace(u"2"_s, u"_x"_s),
                             workplace(u"3"_s, u"Zed"_s)}
        << QStringList({u"3"_s, u"1"_s, u"2"_s});
    // Record 1 has only a number; Abel, a surname alone, sorts by that surname ahead of Zed.
    QTest::newRow("without name and surname last")
        << ContactPtrList_t {contact(Kinds::Workplace, u"1"_s, QString(), QString(), {u"+7495"_s}),
                             workplace(u"2"_s, u"Zed"_s), workplace(u"3"_s, QString(), u"Abel"_s)}
        << QStringList({u"3"_s, u"2"_s, u"1"_s});
    // Ann, a prefix of Anna, goes first.
    QTest::newRow("prefix first") << ContactPtrList_t {workplace(u"1"_s, u"Anna"_s),
                                                       workplace(u"2"_s, u"Ann"_s)}
                                  << QStringList({u"2"_s, u"1"_s});
    // Zoe precedes both Cyrillic names, and Анна precedes борис despite the lower-case letter.
    QTest::newRow("Latin before Cyrillic, each case-insensitive")
        << ContactPtrList_t {workplace(u"1"_s, u"борис"_s), workplace(u"2"_s, u"Анна"_s),
                             workplace(u"3"_s, u"Zoe"_s)}
        << QStringList({u"3"_s, u"2"_s, u"1"_s});
}

void tst_ContactsModel_ref::sortOrder()
{
    QFETCH(ContactPtrList_t, contacts);
    QFETCH(QStringList, order);
    // Sorts in place; the ids are then read off in the sorted order.
    ContactsSorterAlgorithms::sortByFullname(contacts);
    QStringList ids;
    for (const ContactPtr_t &contact : contacts)
        ids.append(contact->id());
    QCOMPARE(ids, order);
}

void tst_ContactsModel_ref::sortIsAStrictWeakOrdering()
{
    // Names that collide in every way the old rule could not order: equal,
    // prefixes, case pairs, signs, empty.
    const QStringList names {u"Ann"_s, u"ann"_s, u"Anna"_s, u"ANN"_s,  u"A-nn"_s, u"A nn"_s,
                             u"1"_s,   u"_"_s,   QString(), u"Ёлка"_s, u"елка"_s, u"Bob"_s};
    ContactPtrList_t contacts;
    // 24 records: each of the 12 names appears twice, with ids taken modulo 5, so equal names meet
    // different ids and different names meet equal ids.
    for (int n = 0; n < names.size() * 2; ++n)
        contacts.append(workplace(QString::number(n % 5), names.at(n % names.size())));
    const auto less = ContactsSorterAlgorithms::lessByFullname;
    // Checks irreflexivity, asymmetry and both transitivities over every pair and triple, 24 cubed
    // or 13824 triples.
    for (const ContactPtr_t &a : contacts) {
        QVERIFY(!less(a, a));
        for (const ContactPtr_t &b : contacts) {
            if (less(a, b))
                QVERIFY(!less(b, a));
            for (const ContactPtr_t &c : contacts) {
                if (less(a, b) && less(b, c))
                    QVERIFY(less(a, c));
                // Incomparability is transitive too.
                const bool abEquivalent = !less(a, b) && !less(b, a);
                const bool bcEquivalent = !less(b, c) && !less(c, b);
                if (abEquivalent && bcEquivalent)
                    QVERIFY(!less(a, c) && !less(c, a));
            }
        }
    }
}

void tst_ContactsModel_ref::changesFromAWorkerWhileAnotherThreadReads()
{
    Fixture f;
    QVERIFY(f.reload(threeColleagues()));
    // The probe is given the model and its locker; its underLock count must end at zero.
    LockedNotificationProbe probe(&f.model, {f.model.locker()});
    QList<QThread *> announcingThreads;
    // Records the thread in which each rowsAboutToBeInserted reaches the test; every entry must be
    // the test's own thread.
    connect(&f.model, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [&] { announcingThreads.append(QThread::currentThread()); });

    std::atomic<bool> writing {true};
    std::atomic<int> inconsistent {0};
    WorkerThread reader([&] {
        // Runs until the writer has finished or a million passes are done, whichever comes first.
        for (int i = 0; i < 1000000 && writing.load(); ++i) {
            // The writer never touches Ann, so this lookup, made without taking the lock, must
            // always find her.
            const ContactPtr_t found = f.model.contactByNumber(PhoneNumberString(u"+74950000001"_s));
            if (!found || found->id() != u"1"_s)
                ++inconsistent;
            // The row walk is made under the model's read lock; every row seen must have a name.
            QReadLocker lock(f.model.locker());
            const int rows = f.model.rowCount();
            for (int row = 0; row < rows; ++row) {
                if (f.model.data(f.model.index(row), ContactsModel_ref::ContactNameRole).toString().isEmpty())
                    ++inconsistent;
            }
        }
    });
    WorkerThread writer([&] {
        // Each round adds a record, then updates it by identity to a new name and number.
        for (int round = 0; round < 40; ++round) {
            const QString id = QString::number(100 + round);
            const ContactPtr_t added = workplace(id, u"W"_s + id, QString(), {u"+7495100"_s + id});
            f.model.add(added);
            f.model.updateContact(workplace(id, u"V"_s + id, QString(), {u"+7495200"_s + id}));
            // Rounds 0, 3, up to 39 delete their record: 14 of the 40.
            if (round % 3 == 0)
                f.model.deleteContact(added->identity());
            // Rounds 9, 19, 29 and 39 move the last row to the front, which changes the order but
            // not the count.
            if (round % 10 == 9)
                f.model.move(f.model.contact(f.model.rowCount() - 1), 0);
        }
    });
    // Waits with the event loop running, for up to 60 s.
    QVERIFY(writer.waitInEventLoop(60000));
    // The reader stops only after the writer has finished, so its reads overlap every write.
    writing = false;
    QVERIFY(reader.waitInEventLoop(10000));

    QCOMPARE(inconsistent.load(), 0);
    QCOMPARE(probe.underLock, 0);
    QCOMPARE(announcingThreads, QList<QThread *>(announcingThreads.size(), QThread::currentThread()));
    // Three colleagues plus 40 added, less the 14 deleted, leaves 29 rows.
    QCOMPARE(f.model.rowCount(), 3 + 40 - 14);
}

QTEST_GUILESS_MAIN(tst_ContactsModel_ref)
#include "tst_contactsmodel_ref.moc"
