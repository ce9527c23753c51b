// The company contact list: the service contacts first, then the
// workplaces; lookups across the members, changes routed by type, relayed
// announcements, and a worker thread changing the list while another reads
// it.
#include "companylistfixture.h"
#include "phonenumberstring.h"
#include "threadedmodeltesting.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace ContactFixtures;
using namespace Qt::StringLiterals;
using Model::Contacts::ContactPtr_t;
using Model::Contacts::ContactPtrList_t;
using Model::Contacts::Identity;
using Model::Contacts::Kinds;

namespace {

constexpr int kIdentityRole = ContactsModel_ref::ContactIdentityRole;

} // namespace

// Tests for the union list that CompanyList builds from a services member and a workplaces member.
// Each slot makes its own CompanyList, so no state carries over between slots.
class TestContactsModelUnion : public QObject
{
    Q_OBJECT

private slots:
    // Checks that the services rows come first and the workplaces rows follow, and that each
    // lookup and row-mapping call answers across both members.
    void rowsAndLookupsAcrossTheMembers();
    // Checks add, update and delete, which are routed to a member by ContactsModel_ref type, and
    // how getNextContactId advances.
    void changesReachTheMembersOfTheirType();
    void reloadsAnnounceNoNewContacts();
    void contactByNumberMatchesEveryWriting_data();
    void contactByNumberMatchesEveryWriting();
    // Checks that the members' resets, reloads and inserts reach the union's listeners during the
    // same call.
    void membersAnnouncementsAreRelayed();
    void refusesAMemberOfAnotherThread();
    void changeFromAnotherThreadRunsInTheModelThread();
    // A reader thread holds the union's read lock while reloads and single changes run, and counts
    // every row or lookup that does not resolve.
    void readersNeverSeeAMemberHalfWayThroughAChange();
};

void TestContactsModelUnion::rowsAndLookupsAcrossTheMembers()
{
    CompanyList company;
    // QtTest reporting mode makes any model-contract violation the tester sees fail this test, not
    // just log a warning.
    QAbstractItemModelTester tester(&company.list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(company.showServices(fixtureServices()));
    QVERIFY(company.showWorkplaces(fixtureWorkplaces()));
    // With S fixture services and W fixture workplaces, rows 0..S-1 are services and rows S..S+W-1
    // are workplaces.
    const int services = int(fixtureServices().size());
    const int rows = company.list.rowCount();
    QCOMPARE(rows, services + int(fixtureWorkplaces().size()));

    QCOMPARE(company.list.contact(0)->kind(), Kinds::Service);
    QCOMPARE(company.list.contact(services)->kind(), Kinds::Workplace);
    // rows is one past the last row, so the contact lookup there returns null.
    QVERIFY(!company.list.contact(rows));
    // An index moved past the last row carries no identity data, so the variant is invalid.
    QVERIFY(!company.list.data(company.list.index(0).siblingAtRow(rows), kIdentityRole).isValid());

    // Held by a service contact and a workplace: the service contact answers.
    QCOMPARE(company.list.contactByNumber(PhoneNumberString(u"+79161234567"_s))->kind(), Kinds::Service);
    // An Identity pairs the kind, as a quint8, with the contact's id string.
    const Identity ivan {quint8(Kinds::Workplace), u"104"_s};
    QCOMPARE(company.list.contactByIdentity(ivan)->name(), u"Иван"_s);
    const std::optional<int> ivanRow = company.list.indexByContactIdentity(ivan);
    QVERIFY(ivanRow);
    QCOMPARE(company.list.index(*ivanRow).data(kIdentityRole).value<Identity>(), ivan);
    QCOMPARE(company.list.indexByContact(company.list.contactByIdentity(ivan)), ivanRow);
    // The same id under another kind does not match, because the kind is part of the identity.
    QVERIFY(!company.list.indexByContactIdentity({quint8(Kinds::Regular), u"104"_s}));
    QCOMPARE(company.list.contactByCondition([](const auto &c) { return c->name() == u"Test call"_s; })->id(),
             u"2"_s);
    // The offset is where a member's rows begin in the union: services at 0, workplaces at S. An
    // object that is not a member gives -1.
    QCOMPARE(company.list.getIndexOffsetByModel(company.workplaces), services);
    QCOMPARE(company.list.getIndexOffsetByModel(company.services), 0);
    QCOMPARE(company.list.getIndexOffsetByModel(this), -1);
    int memberRow = -1;
    QAbstractItemModel *member = nullptr;
    // Union row S+1 maps to row 1 of the workplaces member.
    QVERIFY(company.list.getModelAndIndexByUnionIndex(services + 1, memberRow, member));
    QCOMPARE(member, company.workplaces);
    QCOMPARE(memberRow, 1);
    // A union row past the end maps to no member, and the call returns false.
    QVERIFY(!company.list.getModelAndIndexByUnionIndex(rows, memberRow, member));

    // Members of other types are not searched by condition.
    auto *other = new ContactsModel_ref;
    QVERIFY(other->add(workplace(u"900"_s, u"Elsewhere"_s)));
    QVERIFY(company.list.addContactsModel(other));
    // Matches every contact, so the result's size counts exactly the contacts that
    // contactsByCondition searches.
    const auto everyone = [](const auto &) {
        return true;
    };
    // The count is still the original rows, even though the new member now lists contact 900.
    QCOMPARE(company.list.contactsByCondition(everyone).size(), rows);
    // The new member's contact takes union row 0, ahead of the original members.
    QCOMPARE(company.list.contact(0)->id(), u"900"_s);
}

void TestContactsModelUnion::changesReachTheMembersOfTheirType()
{
    CompanyList company;
    QAbstractItemModelTester tester(&company.list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(company.showWorkplaces({workplace(u"7"_s, u"Ann"_s, QString(), {u"+74950001111"_s})}));
    // The only listed id is 7, so the next id is 8.
    QCOMPARE(company.list.getNextContactId(), 8);

    const ContactPtr_t added = workplace(u"20"_s, u"Cid"_s, QString(), {u"+74950002020"_s});
    QVERIFY(company.list.add(added, ContactsModel_ref::ServiceContacts));
    // A second add with the same identity is refused, and the row counts below stay at 1 each.
    QVERIFY(!company.list.add(added, ContactsModel_ref::ServiceContacts)); // no duplicates
    // Type(5) names no member, so the add is refused.
    QVERIFY(!company.list.add(workplace(u"21"_s, u"Dan"_s), ContactsModel_ref::Type(5)));
    QCOMPARE(company.services->rowCount(), 1);
    QCOMPARE(company.workplaces->rowCount(), 1);
    // Above every id a member lists.
    QCOMPARE(company.list.getNextContactId(), 21);
    // Each call advances the counter, even when nothing was added in between.
    QCOMPARE(company.list.getNextContactId(), 22);

    // Undefined means the main model.
    const ContactPtr_t second = workplace(u"30"_s, u"Dan"_s, QString(), {u"+74950002121"_s});
    // Lands in the workplaces member, whose row count goes from 1 to 2.
    QVERIFY(company.list.add(second, ContactsModel_ref::Undefined));
    QCOMPARE(company.workplaces->rowCount(), 2);

    // Same identity as Cid, with a new name, so it updates the existing contact instead of adding
    // one.
    const ContactPtr_t renamed = workplace(u"20"_s, u"Cyd"_s, QString(), {u"+74950002020"_s});
    QSignalSpy changed(&company.list, &QAbstractItemModel::dataChanged);
    QSignalSpy contactChanged(&company.list, &ContactsModel_ref_union::contactChanged);
    QVERIFY(company.list.updateContact(renamed));
    QCOMPARE(changed.count(), 1);
    // Cid is the only service contact, and services come first, so its union row is 0.
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
    QCOMPARE(contactChanged.count(), 1);
    // The lookup still returns the pointer that was added, now with the new name. The update
    // changes the listed object, not the list entry.
    QCOMPARE(company.list.contactByIdentity(renamed->identity()), added);
    QCOMPARE(added->name(), u"Cyd"_s);
    // An identity no member lists cannot be updated.
    QVERIFY(!company.list.updateContact(workplace(u"99"_s, u"X"_s)));

    // Deleting by the wrong type leaves the contact where it is.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"invalid contact identity"_s));
    QVERIFY(!company.list.deleteContact(added->identity(), ContactsModel_ref::Workplaces));
    QVERIFY(!company.list.deleteContact(added->identity(), ContactsModel_ref::Type(5)));
    QVERIFY(company.list.contactByIdentity(added->identity()));
    QVERIFY(company.list.deleteContact(added->identity(), ContactsModel_ref::ServiceContacts));
    QVERIFY(!company.list.contactByIdentity(added->identity()));
    QVERIFY(company.list.deleteContacts({second->identity()}, ContactsModel_ref::Undefined));
    // Only Ann is left: Cid was deleted from services and Dan from workplaces.
    QCOMPARE(company.list.rowCount(), 1);
}

// A reload cannot tell a colleague who joined from one new to this list (the
// next account's company, a workplace missing from one answer): none is
// announced as new.
void TestContactsModelUnion::reloadsAnnounceNoNewContacts()
{
    CompanyList company;
    QSignalSpy detected(&company.list, &ContactsModel_ref_union::newContactsDetected);
    QSignalSpy changed(&company.list, &ContactsModel_ref_union::contactChanged);
    QVERIFY(company.showWorkplaces({workplace(u"1"_s, u"Ann"_s, QString(), {u"+74950001111"_s})}));
    QVERIFY(company.showWorkplaces({workplace(u"1"_s, u"Ann"_s, QString(), {u"+74950001111"_s}),
                                    workplace(u"2"_s, u"Bob"_s, QString(), {u"+74950002222"_s})}));
    // Another company's list straight after, as on an account switch.
    QVERIFY(company.showWorkplaces({workplace(u"5"_s, u"Eve"_s), workplace(u"6"_s, u"Fay"_s)}));
    // The loader's reset empties the list later, hence the retrying comparison on the next line.
    company.workplacesLoader->reset();
    QTRY_COMPARE(company.list.rowCount(), 0);
    QVERIFY(company.showWorkplaces({workplace(u"7"_s, u"Gus"_s)}));
    // Across all four loads, newContactsDetected never fires.
    QCOMPARE(detected.count(), 0);
    // Each contact of each list is still told by its identity.
    QTRY_VERIFY(changed.count() >= 1 + 2 + 2 + 1);
}

void TestContactsModelUnion::contactByNumberMatchesEveryWriting_data()
{
    QTest::addColumn<QString>("writing");
    QTest::addColumn<QString>("expectedId");
    QTest::newRow("as stored") << u"+79161234567"_s << u"5"_s;
    QTest::newRow("without plus") << u"79161234567"_s << u"5"_s;
    QTest::newRow("trunk prefix 8, spaced") << u"8 (916) 123-45-67"_s << u"5"_s;
    QTest::newRow("spaced, with plus") << u"+7 916 123 45 67"_s << u"5"_s;
    QTest::newRow("other number") << u"+79161234568"_s << QString();
    // An empty writing must match no contact, not even a contact with an empty number.
    QTest::newRow("empty") << QString() << QString();
}

void TestContactsModelUnion::contactByNumberMatchesEveryWriting()
{
    QFETCH(QString, writing);
    QFETCH(QString, expectedId);
    CompanyList company;
    QVERIFY(company.showWorkplaces({workplace(u"4"_s, u"Ann"_s, QString(), {u"+74950001111"_s}),
                                    workplace(u"5"_s, u"Bob"_s, QString(), {u"+79161234567"_s})}));
    const ContactPtr_t found = company.list.contactByNumber(PhoneNumberString(writing));
    // A null result is compared as an empty id, so the "not found" rows use the same check as the
    // found ones.
    QCOMPARE(found ? found->id() : QString(), expectedId);
}

void TestContactsModelUnion::membersAnnouncementsAreRelayed()
{
    CompanyList company;
    QAbstractItemModelTester tester(&company.list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(company.showServices(fixtureServices()));
    // The spies start after the services are shown, so the counts below only cover the calls that
    // follow.
    QSignalSpy reset(&company.list, &QAbstractItemModel::modelReset);
    QSignalSpy reloaded(&company.list, &ContactsModel_ref_union::contactsReloaded);
    QSignalSpy mainReset(&company.list, &ContactsModel_ref_union::mainModelReset);
    QSignalSpy inserted(&company.list, &QAbstractItemModel::rowsInserted);
    QSignalSpy someChanged(&company.list, &ContactsModel_ref_union::someContactsChanged);
    QSignalSpy historyReload(&company.list, &ContactsModel_ref_union::someContactsChangedNeedHistoryReload);

    QVERIFY(company.showWorkplaces({workplace(u"1"_s, u"Ann"_s)}));
    // Announced around the change, not on a later pass of the event loop.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(reloaded.count(), 1);
    QCOMPARE(mainReset.count(), 1);
    // At least one, since a reload may report its contacts over more than one emission.
    QVERIFY(someChanged.count() >= 1);
    QVERIFY(historyReload.count() >= 1);

    QVERIFY(company.showServices(fixtureServices()));
    // A services reload is not a main-model reset, because the main member is the workplaces one.
    QCOMPARE(mainReset.count(), 1);

    QVERIFY(company.list.add(workplace(u"2"_s, u"Bob"_s), ContactsModel_ref::Workplaces));
    QCOMPARE(inserted.count(), 1);
    // Argument 1 of rowsInserted is the first inserted row: S service rows plus Ann's row puts Bob
    // at S + 1.
    QCOMPARE(inserted.first().at(1).toInt(), int(fixtureServices().size()) + 1);
}

void TestContactsModelUnion::refusesAMemberOfAnotherThread()
{
    CompanyList company;
    ContactsModel_ref elsewhere;
    QThread thread;
    // The thread is never started. The model only has to belong to another thread to be refused.
    elsewhere.moveToThread(&thread);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"another thread"_s));
    QVERIFY(!company.list.addContactsModel(&elsewhere));
    QVERIFY(!company.list.addContactsModel(nullptr));
    // A model that is already a member is refused, so the member count stays at the 2 the fixture
    // added.
    QVERIFY(!company.list.addContactsModel(company.services));
    QCOMPARE(company.list.contactsModels().size(), 2);
}

void TestContactsModelUnion::changeFromAnotherThreadRunsInTheModelThread()
{
    CompanyList company;
    QAbstractItemModelTester tester(&company.list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QThread *const modelThread = QThread::currentThread();
    QThread *insertedIn = nullptr;
    connect(
        &company.list, &QAbstractItemModel::rowsInserted, this,
        [&insertedIn] { insertedIn = QThread::currentThread(); }, Qt::DirectConnection);

    // Written by the worker and read here after the wait, hence atomic.
    std::atomic<bool> added {false};
    const ContactPtr_t contact = workplace(u"3"_s, u"Eve"_s, QString(), {u"+74950003333"_s});
    WorkerThread worker([&] { added = company.list.add(contact, ContactsModel_ref::Workplaces); });
    // The change waits for this thread's event loop.
    QVERIFY(worker.waitInEventLoop(5000));
    // The worker's add has returned true, which is only read after the wait above ends within 5000
    // ms.
    QVERIFY(added.load());
    QCOMPARE(insertedIn, modelThread);
    QCOMPARE(company.list.rowCount(), 1);
}

void TestContactsModelUnion::readersNeverSeeAMemberHalfWayThroughAChange()
{
    CompanyList company;
    QAbstractItemModelTester tester(&company.list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(company.showServices(fixtureServices()));
    // Takes the union's lock and both members' locks. The test requires the probe's underLock
    // count to stay 0 to the end.
    LockedNotificationProbe probe(
        &company.list, {company.list.locker(), company.workplaces->locker(), company.services->locker()});

    std::atomic<bool> writing {true};
    std::atomic<int> inconsistent {0};
    std::atomic<int> reads {0};
    WorkerThread reader([&] {
        // Stops at a million passes or as soon as writing is cleared, whichever comes first.
        for (int i = 0; i < 1000000 && writing.load(); ++i) {
            // One consistent view of every member while the lock is held.
            QReadLocker lock(company.list.locker());
            const int rows = company.list.rowCount();
            for (int row = 0; row < rows; ++row) {
                const Identity identity = company.list.index(row).data(kIdentityRole).value<Identity>();
                // Kind 0 or an identity the union cannot look up means the row and the member's
                // contents disagree.
                if (identity.first == 0 || company.list.contactByIdentity(identity).isNull())
                    ++inconsistent;
            }
            // The services member is never reloaded here, so this number lookup must succeed on
            // every pass.
            if (!company.list.contactByNumber(PhoneNumberString(u"0611"_s)))
                ++inconsistent;
            ++reads;
        }
    });
    // The workplaces reload in this thread, as the loader's answers arrive,
    // while the worker asks for single changes.
    int reloads = 0;
    QTimer reloader;
    connect(&reloader, &QTimer::timeout, this, [&] {
        ContactPtrList_t workplaces;
        // Each reload brings 20 + reloads % 7 workplaces, between 20 and 26, so the row count
        // keeps changing.
        for (int n = 0; n < 20 + reloads % 7; ++n)
            workplaces.append(workplace(QString::number(1000 * reloads + n), u"W"_s + QString::number(n)));
        company.workplacesLoader->onReloadedFromNetwork(workplaces);
        // Stops after the thirtieth reload, which used reloads == 29.
        if (++reloads == 30)
            reloader.stop();
    });
    // Fires every 2 ms on this thread's event loop, which waitInEventLoop keeps running.
    reloader.start(2);
    WorkerThread writer([&] {
        for (int round = 0; round < 60; ++round) {
            // Single changes go to the other member, which no reload empties.
            const ContactPtr_t extra = workplace(u"x"_s + QString::number(round), u"Extra"_s);
            company.list.add(extra, ContactsModel_ref::ServiceContacts);
            // A fresh object with the same id replaces the extra's name.
            company.list.updateContact(workplace(extra->id(), u"Extra renamed"_s));
            // Odd rounds remove their extra, so the extras from even rounds stay listed.
            if (round % 2)
                company.list.deleteContact(extra->identity(), ContactsModel_ref::ServiceContacts);
        }
    });
    QVERIFY(writer.waitInEventLoop(60000));
    QTRY_COMPARE_WITH_TIMEOUT(reloads, 30, 10000);
    // The last sort ends on the pool and is applied here.
    QTRY_COMPARE_WITH_TIMEOUT(company.workplaces->rowCount(), 20 + 29 % 7, 10000);
    // Ends the reader's loop, so the wait below can finish.
    writing = false;
    QVERIFY(reader.waitInEventLoop(10000));

    // Proves the reader ran at least once, so a zero inconsistency count means something.
    QVERIFY(reads.load() > 0);
    QCOMPARE(inconsistent.load(), 0);
    QCOMPARE(probe.underLock, 0);
}

QTEST_GUILESS_MAIN(TestContactsModelUnion)
#include "tst_contactsmodelunion.moc"
