/*
 * Checks how contacts are stored per account through the database thread. Each test posts
 * inserter, editor, remover or replacer commands, then reads the result back in one of two ways:
 * through DatabaseQueries run on that thread, or through a separate InspectionConnection opened on
 * the file. init gives every test a fresh file with its schema and two account rows. cleanup
 * releases the service and deletes the file, so no test sees another's data. The helpers build a
 * workplace contact whose fields are derived from its id, load one account's workplaces, and pick
 * contacts out by id.
 */
#include "contactfactory.h"
#include "contactworkplace.h"
#include "databasepath.h"
#include "databasequeries.h"
#include "databasetestsupport.h"
#include "databasethreadservice.h"
#include "databasethreadtestsupport.h"
#include "dbc_contacteditor.h"
#include "dbc_contactinserter.h"
#include "dbc_contactremover.h"
#include "dbc_contactreplacer.h"
#include "jsontypedfield.h"
#include "testenvironment.h"

#include <QFile>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QTest>

using Model::Contacts::ContactPtr_t;
using Model::Contacts::ContactPtrList_t;
using Model::Contacts::Kinds;
using Model::Contacts::Workplace;
using Model::Contacts::JsonAdapters::JsonTypedField;
using namespace DatabaseThreadTestSupport;

namespace {
// The two account rows that init inserts; tests link contacts to one or both of them to check
// sharing between accounts.
constexpr int kAccountA = 1;
constexpr int kAccountB = 2;

// Builds an unstored workplace contact whose fields are derived from the id, so a test can predict
// what comes back. With id "17" and the default two numbers, the numbers are "+7495000171" and
// "+7495000172", the login is "login-17" and aName is 4217.
ContactPtr_t workplace(const QString &id, const QString &name, int numbers = 2)
{
    ContactPtr_t contact = Model::Contacts::Factory::create(Kinds::Workplace);
    contact->setId(id);
    contact->setName(name);
    Model::Contacts::Base::NumbersContainerT list;
    // Only the first number gets DTMF "678"; the rest get an empty string, so a test can tell
    // whether the number order survived storage.
    for (int n = 1; n <= numbers; ++n)
        list.append(QSharedPointer<PhoneNumber>::create(QStringLiteral("+7495000%1%2").arg(id).arg(n),
                                                        n == 1 ? QStringLiteral("678") : QString(),
                                                        QStringLiteral("desk %1").arg(n), qint64(n)));
    contact->setNumbers(list);
    contact->setEmails(
        QJsonArray {JsonTypedField(1, QStringLiteral("work"), QStringLiteral("a@example.invalid")),
                    JsonTypedField(2, QStringLiteral("home"), QStringLiteral("b@example.invalid"))});
    contact->setIconHash(QByteArrayLiteral("hash-1"));
    // The factory was asked for the Workplace kind, so the cast is expected to succeed and the
    // workplace-only fields can be set.
    auto *place = qobject_cast<Workplace *>(contact.data());
    place->setLogin(QStringLiteral("login-%1").arg(id));
    // For an id that is not a decimal number, QString::toLongLong yields 0, so the value falls
    // back to 4200.
    place->setAName(4200 + id.toLongLong());
    place->setPercentOfCreation(55);
    return contact;
}

// Reads all workplace contacts linked to one account by running the query on the database thread.
ContactPtrList_t loadWorkplaces(int accountId)
{
    ContactPtrList_t contacts;
    runOnDatabaseThread([&] { contacts = DatabaseQueries().getContacts(accountId, Kinds::Workplace); });
    // The contacts were created on the database thread; moving them gives them this thread's
    // affinity before the test uses them.
    for (const ContactPtr_t &contact : std::as_const(contacts))
        contact->moveToThread(QThread::currentThread());
    return contacts;
}

// Returns a null pointer when no contact has the id, so callers check the result with QVERIFY
// before using it.
ContactPtr_t find(const ContactPtrList_t &contacts, const QString &id)
{
    for (const ContactPtr_t &contact : contacts) {
        if (contact->id() == id)
            return contact;
    }
    return {};
}

// Sorted so comparisons do not depend on the order in which the database returns rows.
QStringList ids(const ContactPtrList_t &contacts)
{
    QStringList result;
    for (const ContactPtr_t &contact : contacts)
        result.append(contact->id());
    result.sort();
    return result;
}
} // namespace

class TestContactStorage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void storedWorkplaceComesBackWithEveryField();
    void nonDecimalIdsAreRefused_data();
    void nonDecimalIdsAreRefused();
    void editorDropsRemovedNumbersEmailsAndIconHash();
    void editorCopiesTheContactAtPostingTime();
    void editorDoesNotCreateAnUnstoredContact();
    void removerByIdentityUnlinksThenDeletes();
    void removerByKindKeepsContactsOtherAccountsHold();
    void replacerSwapsTheListInOneTransaction();
    void replacerThatFailsKeepsTheOldList();
    void listInserterStoresAllOrNothing();
    void seededServiceContactsBelongToNoAccount();
    void nextContactIdFollowsTheLargest();

private:
    QString m_path;
};

void TestContactStorage::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    // Read once here; init, cleanup and the InspectionConnection checks all use this same path.
    m_path = DatabasePath::get();
}

void TestContactStorage::init()
{
    QVERIFY(settle()); // creates the file with its schema
    // The accounts are inserted through a separate connection, so the relations the commands
    // create have account rows to point at.
    InspectionConnection inspect(m_path);
    QVERIFY(inspect.exec(
        QStringLiteral("insert into accounts (account_id, account_login) values (?, 'a'), (?, 'b')"),
        {kAccountA, kAccountB}));
}

void TestContactStorage::cleanup()
{
    // The service is released before the file is removed, so queued commands finish and the thread
    // stops before its file goes away.
    DatabaseThreadService::release();
    QFile::remove(m_path);
}

// A single insert for account A must round-trip every field of the workplace helper and stay
// invisible to account B.
void TestContactStorage::storedWorkplaceComesBackWithEveryField()
{
    DatabaseThreadService::instanceExecuteCommand(
        new DBC_ContactInserter(workplace(QStringLiteral("17"), QStringLiteral("Ann")), kAccountA));
    const ContactPtrList_t loaded = loadWorkplaces(kAccountA);
    QCOMPARE(loaded.size(), 1);
    const ContactPtr_t contact = loaded.first();
    QCOMPARE(contact->name(), QStringLiteral("Ann"));
    QCOMPARE(contact->numbers(),
             (QStringList {QStringLiteral("+7495000171"), QStringLiteral("+7495000172")}));
    QCOMPARE(contact->numbersContainer().first()->dtmf(), QStringLiteral("678"));
    QCOMPARE(contact->numbersContainer().first()->description(), QStringLiteral("desk 1"));
    QCOMPARE(contact->emailTexts().size(), 2);
    QCOMPARE(contact->iconHash(), QByteArrayLiteral("hash-1"));
    const auto *place = qobject_cast<Workplace *>(contact.data());
    QVERIFY(place);
    QCOMPARE(place->login(), QStringLiteral("login-17"));
    // 4200 plus the id 17.
    QCOMPARE(place->aName(), 4217LL);
    QCOMPARE(int(place->percentOfCreation()), 55);
    QVERIFY(loadWorkplaces(kAccountB).isEmpty());
}

// Each row is an id that is not a plain decimal number; the empty row covers the null QString.
void TestContactStorage::nonDecimalIdsAreRefused_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("letters") << QStringLiteral("abc");
    QTest::newRow("hex") << QStringLiteral("0x1F");
    QTest::newRow("trailing text") << QStringLiteral("12ab");
    QTest::newRow("blank around") << QStringLiteral(" 12");
    QTest::newRow("empty") << QString();
}

void TestContactStorage::nonDecimalIdsAreRefused()
{
    QFETCH(QString, id);
    // Starts at -1 so that a lambda that never ran fails the comparison with 0.
    qint64 stored = -1;
    QVERIFY(runOnDatabaseThread(
        [&] { stored = DatabaseQueries().addContact(workplace(id, QStringLiteral("X")), kAccountA); }));
    // addContact answers 0 for a refused id; the checks below confirm that neither a contact row
    // nor an account relation was written.
    QCOMPARE(stored, 0);
    InspectionConnection inspect(m_path);
    QCOMPARE(inspect.scalar(QStringLiteral("select count(*) from contacts where contact_kind=2")).toInt(), 0);
    QCOMPARE(inspect.count(QStringLiteral("accounts_contacts")), 0);
}

void TestContactStorage::editorDropsRemovedNumbersEmailsAndIconHash()
{
    // Three numbers, so that two can be removed and exactly one must remain.
    const ContactPtr_t contact = workplace(QStringLiteral("5"), QStringLiteral("Bob"), 3);
    DatabaseThreadService::instanceExecuteCommand(new DBC_ContactInserter(contact, kAccountA));
    // The higher index is removed first. Removing index 1 first would shift the last number down
    // to index 1 and leave at(2) out of range.
    contact->deleteNumber(*contact->numbersContainer().at(2));
    contact->deleteNumber(*contact->numbersContainer().at(1));
    contact->setEmails(
        QJsonArray {JsonTypedField(2, QStringLiteral("home"), QStringLiteral("b@example.invalid"))});
    contact->setIconHash({});
    contact->setIcon({});
    contact->setName(QStringLiteral("Robert"));
    DatabaseThreadService::instanceExecuteCommand(new DBC_ContactEditor(contact));

    const ContactPtr_t loaded = find(loadWorkplaces(kAccountA), QStringLiteral("5"));
    QVERIFY(loaded);
    QCOMPARE(loaded->name(), QStringLiteral("Robert"));
    // Only the first number is left: "+7495000" + "5" + "1".
    QCOMPARE(loaded->numbers(), QStringList {QStringLiteral("+749500051")});
    QCOMPARE(loaded->emailTexts(), QStringList {QStringLiteral("b@example.invalid")});
    QVERIFY(loaded->iconHash().isEmpty());
    QCOMPARE(qobject_cast<Workplace *>(loaded.data())->login(), QStringLiteral("login-5"));
    // Still held by its account: the edit touched no relation.
    InspectionConnection inspect(m_path);
    QCOMPARE(inspect.count(QStringLiteral("accounts_contacts")), 1);
}

void TestContactStorage::editorCopiesTheContactAtPostingTime()
{
    // Checks that the editor keeps the state the contact had when the editor was built, not the
    // state it has when the command runs.
    const ContactPtr_t contact = workplace(QStringLiteral("6"), QStringLiteral("Cleo"));
    DatabaseThreadService::instanceExecuteCommand(new DBC_ContactInserter(contact, kAccountA));
    contact->setName(QStringLiteral("Posted"));
    auto *editor = new DBC_ContactEditor(contact);
    contact->setName(QStringLiteral("Changed after posting"));
    DatabaseThreadService::instanceExecuteCommand(editor);
    // "Posted" was the name when the editor was constructed; the later rename never reaches the
    // database.
    QCOMPARE(find(loadWorkplaces(kAccountA), QStringLiteral("6"))->name(), QStringLiteral("Posted"));
}

void TestContactStorage::editorDoesNotCreateAnUnstoredContact()
{
    // An edit of a contact that was never inserted must not add rows to contacts or contacts_ext.
    DatabaseThreadService::instanceExecuteCommand(
        new DBC_ContactEditor(workplace(QStringLiteral("9"), QStringLiteral("Ghost"))));
    // Waits until the queue is empty before the separate connection looks at the file.
    QVERIFY(settle());
    InspectionConnection inspect(m_path);
    QCOMPARE(inspect.scalar(QStringLiteral("select count(*) from contacts where contact_kind=2")).toInt(), 0);
    QCOMPARE(inspect.scalar(QStringLiteral("select count(*) from contacts_ext where contact_kind=2")).toInt(),
             0);
}

void TestContactStorage::removerByIdentityUnlinksThenDeletes()
{
    // "Shared" is linked to both accounts and "Own" only to account A, so the removals below cover
    // the single-holder and multi-holder cases.
    const ContactPtr_t shared = workplace(QStringLiteral("1"), QStringLiteral("Shared"));
    const ContactPtr_t own = workplace(QStringLiteral("2"), QStringLiteral("Own"));
    DatabaseThreadService::instanceExecuteCommand(new DBC_ContactInserter(shared, kAccountA));
    DatabaseThreadService::instanceExecuteCommand(new DBC_ContactInserter(shared, kAccountB));
    DatabaseThreadService::instanceExecuteCommand(new DBC_ContactInserter(own, kAccountA));

    // One relation: unlinked and deleted, extension rows with it.
    DatabaseThreadService::instanceExecuteCommand(new DBC_ContactRemover(own->identity(), kAccountA));
    // Two relations: only account A lets go.
    DatabaseThreadService::instanceExecuteCommand(new DBC_ContactRemover(shared->identity(), kAccountA));
    QVERIFY(settle());

    InspectionConnection inspect(m_path);
    QCOMPARE(
        inspect.scalar(QStringLiteral("select count(*) from contacts where contact_kind=2 and contact_id=2"))
            .toInt(),
        0);
    QCOMPARE(inspect
                 .scalar(QStringLiteral("select count(*) from contacts_ext where contact_kind=2 and "
                                        "contact_id=2"))
                 .toInt(),
             0);
    QVERIFY(loadWorkplaces(kAccountA).isEmpty());
    QCOMPARE(ids(loadWorkplaces(kAccountB)), QStringList {QStringLiteral("1")});
    // The contact still held by account B keeps both of its numbers after account A lets go.
    QCOMPARE(find(loadWorkplaces(kAccountB), QStringLiteral("1"))->numbers().size(), 2);

    // The last holder lets go: the contact goes too.
    DatabaseThreadService::instanceExecuteCommand(new DBC_ContactRemover(shared->identity(), kAccountB));
    QVERIFY(settle());
    QCOMPARE(inspect.scalar(QStringLiteral("select count(*) from contacts where contact_kind=2")).toInt(), 0);
}

// Contact "2" is linked to both accounts, while "1" is linked only to account A.
void TestContactStorage::removerByKindKeepsContactsOtherAccountsHold()
{
    DatabaseThreadService::instanceExecuteCommand(
        new DBC_ContactInserter(ContactPtrList_t {workplace(QStringLiteral("1"), QStringLiteral("A1")),
                                                  workplace(QStringLiteral("2"), QStringLiteral("Both"))},
                                kAccountA));
    DatabaseThreadService::instanceExecuteCommand(
        new DBC_ContactInserter(workplace(QStringLiteral("2"), QStringLiteral("Both")), kAccountB));
    // Removes every workplace of account A. Only contacts no other account holds may be deleted,
    // so exactly one workplace row should survive.
    DatabaseThreadService::instanceExecuteCommand(new DBC_ContactRemover(kAccountA, Kinds::Workplace));
    QVERIFY(settle());
    QVERIFY(loadWorkplaces(kAccountA).isEmpty());
    const ContactPtrList_t left = loadWorkplaces(kAccountB);
    QCOMPARE(ids(left), QStringList {QStringLiteral("2")});
    QCOMPARE(left.first()->numbers().size(), 2);
    InspectionConnection inspect(m_path);
    QCOMPARE(inspect.scalar(QStringLiteral("select count(*) from contacts where contact_kind=2")).toInt(), 1);
}

// Old list {1, 2} is replaced by {2 with one number, 3}. Contact 1 disappears, contact 2 is
// overwritten in place, and contact 3 is added.
void TestContactStorage::replacerSwapsTheListInOneTransaction()
{
    DatabaseThreadService::instanceExecuteCommand(
        new DBC_ContactInserter(ContactPtrList_t {workplace(QStringLiteral("1"), QStringLiteral("Old1")),
                                                  workplace(QStringLiteral("2"), QStringLiteral("Old2"))},
                                kAccountA));
    DatabaseThreadService::instanceExecuteCommand(
        new DBC_ContactReplacer(ContactPtrList_t {workplace(QStringLiteral("2"), QStringLiteral("New2"), 1),
                                                  workplace(QStringLiteral("3"), QStringLiteral("New3"))},
                                kAccountA, Kinds::Workplace));
    const ContactPtrList_t loaded = loadWorkplaces(kAccountA);
    QCOMPARE(ids(loaded), (QStringList {QStringLiteral("2"), QStringLiteral("3")}));
    QCOMPARE(find(loaded, QStringLiteral("2"))->name(), QStringLiteral("New2"));
    QCOMPARE(find(loaded, QStringLiteral("2"))->numbers().size(), 1);

    // An empty list empties the account's cache.
    DatabaseThreadService::instanceExecuteCommand(new DBC_ContactReplacer({}, kAccountA, Kinds::Workplace));
    QVERIFY(loadWorkplaces(kAccountA).isEmpty());
}

// The second contact's id is refused, so the whole replacement must roll back, including the valid
// contact "2" and the removal of "1".
void TestContactStorage::replacerThatFailsKeepsTheOldList()
{
    DatabaseThreadService::instanceExecuteCommand(
        new DBC_ContactInserter(workplace(QStringLiteral("1"), QStringLiteral("Old")), kAccountA));
    DatabaseThreadService::instanceExecuteCommand(new DBC_ContactReplacer(
        ContactPtrList_t {workplace(QStringLiteral("2"), QStringLiteral("Good")),
                          workplace(QStringLiteral("not-a-number"), QStringLiteral("Bad"))},
        kAccountA, Kinds::Workplace));
    const ContactPtrList_t loaded = loadWorkplaces(kAccountA);
    QCOMPARE(ids(loaded), QStringList {QStringLiteral("1")});
    QCOMPARE(loaded.first()->name(), QStringLiteral("Old"));
    // The old contact is untouched down to its two numbers, not just its id.
    QCOMPARE(loaded.first()->numbers().size(), 2);
    // No transaction was left open: a later command still commits.
    DatabaseThreadService::instanceExecuteCommand(
        new DBC_ContactInserter(workplace(QStringLiteral("4"), QStringLiteral("After")), kAccountA));
    QVERIFY(settle());
    InspectionConnection inspect(m_path);
    QCOMPARE(inspect
                 .scalar(QStringLiteral("select contact_name from contacts where contact_kind=2 and "
                                        "contact_id=4"))
                 .toString(),
             QStringLiteral("After"));
}

// The refused id "x1" comes first, yet the valid contact "2" after it must not be stored either.
void TestContactStorage::listInserterStoresAllOrNothing()
{
    DatabaseThreadService::instanceExecuteCommand(
        new DBC_ContactInserter(ContactPtrList_t {workplace(QStringLiteral("x1"), QStringLiteral("Bad")),
                                                  workplace(QStringLiteral("2"), QStringLiteral("Good"))},
                                kAccountA));
    QVERIFY(loadWorkplaces(kAccountA).isEmpty());
    InspectionConnection inspect(m_path);
    // The extension table is checked separately, so no partial rows for the refused or the valid
    // contact remain.
    QCOMPARE(inspect.scalar(QStringLiteral("select count(*) from contacts_ext where contact_kind=2")).toInt(),
             0);
}

// A fresh file already holds service contacts that come from the schema. They are listed when
// querying by kind alone, but no account holds them.
void TestContactStorage::seededServiceContactsBelongToNoAccount()
{
    ContactPtrList_t all;
    ContactPtrList_t held;
    QVERIFY(runOnDatabaseThread([&] {
        all = DatabaseQueries().getContacts(Kinds::Service);
        held = DatabaseQueries().getContacts(kAccountA, Kinds::Service);
    }));
    // The expected number of service contacts in a freshly created file, each with exactly one
    // number.
    QCOMPARE(all.size(), 4);
    QVERIFY(held.isEmpty());
    for (const ContactPtr_t &contact : std::as_const(all)) {
        QCOMPARE(contact->kind(), Kinds::Service);
        QCOMPARE(contact->numbers().size(), 1);
    }
}

// The next id is one past the largest stored id, not one past the count. After ids 1, 2 and 7 it
// is 8, not 4, and an empty table gives 1.
void TestContactStorage::nextContactIdFollowsTheLargest()
{
    qint64 empty = 0;
    QVERIFY(runOnDatabaseThread([&] { empty = DatabaseQueries().generateNextContactId(Kinds::Regular); }));
    QCOMPARE(empty, 1);
    for (const char *id : {"1", "2", "7"}) {
        ContactPtr_t contact = Model::Contacts::Factory::create(Kinds::Regular);
        contact->setId(QString::fromLatin1(id));
        DatabaseThreadService::instanceExecuteCommand(new DBC_ContactInserter(contact, kAccountA));
    }
    qint64 next = 0;
    QVERIFY(runOnDatabaseThread([&] { next = DatabaseQueries().generateNextContactId(Kinds::Regular); }));
    QCOMPARE(next, 8);
}

QTEST_GUILESS_MAIN(TestContactStorage)
#include "tst_contactstorage.moc"
