// The facade's company contact list and its contact changes against a real
// database file, read back through a second connection.
#include "../database/databasetestsupport.h"
#include "../database/databasethreadtestsupport.h"
#include "accountsmodel.h"
#include "contactfactory.h"
#include "contactsmodel_ref.h"
#include "contactsmodel_ref_union.h"
#include "databasepath.h"
#include "databasethreadservice.h"
#include "interactor.h"
#include "kovworkplacesloader.h"
#include "testenvironment.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

using Model::Accounts::AccountPtr_t;
using Model::Contacts::ContactPtr_t;
using Model::Contacts::Identity;
using Model::Contacts::Kinds;

namespace {
// Shares the database support's bound, so every poll here waits as long as the database tests do
// before it fails.
constexpr int kTimeoutMs = DatabaseThreadTestSupport::kTimeoutMs;
// The row count the union reaches on a fresh database file with no account signed in; every test
// waits for it before acting, so later counts are taken against a settled list.
constexpr int kSeededServiceContacts = 4;

// Builds a Workplace-kind contact with one number and no id; the contact change test relies on the
// id staying empty after the add.
ContactPtr_t colleague(const QString &name)
{
    ContactPtr_t contact = Model::Contacts::Factory::create(Kinds::Workplace);
    contact->setName(name);
    Model::Contacts::Base::NumbersContainerT numbers;
    numbers.append(QSharedPointer<PhoneNumber>::create(QStringLiteral("+74950001234"), QString(),
                                                       QStringLiteral("desk"), qint64(1)));
    contact->setNumbers(numbers);
    return contact;
}
} // namespace

class tst_FacadeContacts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void contactListIsMadeOnceWithTheStoredServiceContacts();
    void contactChangesReachTheListAndTheFile();
    void addingWithoutAValidAccountIsRefused_data();
    void addingWithoutAValidAccountIsRefused();

private:
    // Adds a stored account to the facade and makes it current.
    AccountPtr_t signIn(Interactor::Interactor &facade, const QString &password);
    // Reads through a connection of its own, so it sees only what the database thread has already
    // written; callers poll it with QTRY unless they have settled the thread first.
    int storedColleagues(const QString &where = QString()) const;

    // The database file every test uses; cleanup deletes it, so each test starts on a fresh file
    // with only the seeded rows.
    QString m_path;
};

void tst_FacadeContacts::initTestCase()
{
    // The database file is deleted after every test, so the run stops unless the home directory is
    // the isolated one.
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(u"zel.database.debug=false"_qs);
    m_path = DatabasePath::get();
}

void tst_FacadeContacts::cleanup()
{
    // Pending writes must finish and the service must let go of the file before it is removed;
    // otherwise the next test could find leftover rows or a file still held open.
    QVERIFY(DatabaseThreadTestSupport::settle());
    DatabaseThreadService::release();
    QFile::remove(m_path);
}

AccountPtr_t tst_FacadeContacts::signIn(Interactor::Interactor &facade, const QString &password)
{
    auto account = AccountPtr_t::create();
    account->setLogin(u"owner@example.invalid"_qs);
    account->setPassword(password);
    // The account's id stays -1 until the database thread stores it; a timeout returns a null
    // pointer, which callers check with QVERIFY.
    facade.addAccount(account, false);
    if (!QTest::qWaitFor([&] { return account->id() != -1; }, kTimeoutMs))
        return {};
    // Made current only once it has an id, which the contact add links against in
    // accounts_contacts.
    facade.accountsModel().setCurrent(account);
    return account;
}

int tst_FacadeContacts::storedColleagues(const QString &where) const
{
    InspectionConnection inspect(m_path);
    // The fragment is raw SQL joined with "and": for example "contact_id=7" gives "... where
    // contact_kind=2 and contact_id=7".
    QString statement = u"select count(*) from contacts where contact_kind=2"_qs;
    if (!where.isEmpty())
        statement += u" and "_qs + where;
    return inspect.scalar(statement).toInt();
}

void tst_FacadeContacts::contactListIsMadeOnceWithTheStoredServiceContacts()
{
    Interactor::Interactor facade;
    const Interactor::Interactor &constFacade = facade;
    // The const accessor returns a pointer and makes nothing, so it is null until the non-const
    // one first builds the list.
    QVERIFY(!constFacade.contactsModel());

    ContactsModel_ref_union &contacts = facade.contactsModel();
    QAbstractItemModelTester tester(&contacts, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Both accessors hand back the same object, which shows the list is built once and then
    // reused.
    QCOMPARE(&facade.contactsModel(), &contacts);
    QCOMPARE(constFacade.contactsModel(), &contacts);
    // The service contacts are loaded asynchronously, so the count is polled.
    QTRY_COMPARE_WITH_TIMEOUT(contacts.rowCount(), kSeededServiceContacts, kTimeoutMs);

    // The workplaces loader is the main model's, reached through the facade;
    // the service contacts, added after it, come first.
    const QList<ContactsModel_ref *> members = contacts.contactsModels();
    QCOMPARE(members.size(), 2);
    QCOMPARE(members.at(1), contacts.mainModel());
    QCOMPARE(members.at(1)->type(), ContactsModel_ref::Workplaces);
    QCOMPARE(members.at(1)->loader(), &facade.kovWorkplacesLoader());
    QCOMPARE(facade.kovWorkplacesLoader().parent(), members.at(1));
    QCOMPARE(members.at(0)->type(), ContactsModel_ref::ServiceContacts);
    QCOMPARE(members.at(0)->rowCount(), kSeededServiceContacts);
}

void tst_FacadeContacts::contactChangesReachTheListAndTheFile()
{
    Interactor::Interactor facade;
    ContactsModel_ref_union &contacts = facade.contactsModel();
    QAbstractItemModelTester tester(&contacts, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_COMPARE_WITH_TIMEOUT(contacts.rowCount(), kSeededServiceContacts, kTimeoutMs);
    const AccountPtr_t account = signIn(facade, u"secret"_qs);
    QVERIFY(account);

    // Ids count up with every one handed out.
    const QString id = QString::number(contacts.getNextContactId() + 1);
    const Identity identity {quint8(Kinds::Workplace), id};
    const ContactPtr_t draft = colleague(u"Anna"_qs);
    // The list changes at once, so the row count is compared without a wait; only the file is
    // written later and has to be polled.
    QVERIFY(facade.addContact(draft));
    // The caller's record stays its own: the list holds a copy with a new id.
    QVERIFY(draft->id().isEmpty());
    QCOMPARE(contacts.rowCount(), kSeededServiceContacts + 1);
    const ContactPtr_t listed = contacts.contactByIdentity(identity);
    QVERIFY(listed);
    QCOMPARE(listed->name(), u"Anna"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(storedColleagues(u"contact_id="_qs + id), 1, kTimeoutMs);
    {
        // Scoped so the inspection connection is closed before the edit and the delete run.
        InspectionConnection inspect(m_path);
        QCOMPARE(
            inspect.scalar(u"select count(*) from accounts_contacts where account_id=?"_qs, {account->id()})
                .toInt(),
            1);
    }

    // Edited on a clone, so the change can reach the list only through editContact.
    const ContactPtr_t edited(listed->clone());
    edited->setName(u"Bella"_qs);
    facade.editContact(edited);
    QCOMPARE(contacts.contactByIdentity(identity)->name(), u"Bella"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(storedColleagues(u"contact_id="_qs + id + u" and contact_name='Bella'"_qs), 1,
                              kTimeoutMs);

    // The row goes from the list at once; the file is then polled without a filter, so no stored
    // row of that kind may remain.
    facade.deleteContact(identity);
    QVERIFY(!contacts.contactByIdentity(identity));
    QCOMPARE(contacts.rowCount(), kSeededServiceContacts);
    QTRY_COMPARE_WITH_TIMEOUT(storedColleagues(), 0, kTimeoutMs);
}

// One row has no current account at all; the other signs in an account whose password is empty.
void tst_FacadeContacts::addingWithoutAValidAccountIsRefused_data()
{
    QTest::addColumn<bool>("withAccount");
    QTest::newRow("no current account") << false;
    QTest::newRow("account without password") << true;
}

void tst_FacadeContacts::addingWithoutAValidAccountIsRefused()
{
    QFETCH(bool, withAccount);
    Interactor::Interactor facade;
    ContactsModel_ref_union &contacts = facade.contactsModel();
    QTRY_COMPARE_WITH_TIMEOUT(contacts.rowCount(), kSeededServiceContacts, kTimeoutMs);
    if (withAccount)
        QVERIFY(signIn(facade, QString()));

    // QTest fails the row if this critical message is never logged, so the refusal must come with
    // it.
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(u"Current account not valid for adding new contact in DB!"_qs));
    QVERIFY(!facade.addContact(colleague(u"Anna"_qs)));
    QCOMPARE(contacts.rowCount(), kSeededServiceContacts);
    // After settling there are no pending writes, so an immediate zero shows nothing was stored
    // and is not a race against the database thread.
    QVERIFY(DatabaseThreadTestSupport::settle());
    QCOMPARE(storedColleagues(), 0);
}

QTEST_GUILESS_MAIN(tst_FacadeContacts)
#include "tst_facadecontacts.moc"
