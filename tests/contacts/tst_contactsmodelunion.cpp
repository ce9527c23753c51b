#include "../database/databasethreadtestsupport.h"
#include "contactfactory.h"
#include "contactsmodel_ref.h"
#include "contactsmodel_ref_union.h"
#include "databasecontactsloader.h"
#include "databasepath.h"
#include "databasethreadservice.h"
#include "kovworkplacesloader.h"
#include "phonenumberstring.h"
#include "testenvironment.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

using Model::Contacts::ContactPtr_t;
using Model::Contacts::ContactPtrList_t;
using Model::Contacts::Kinds;

namespace {

ContactPtr_t workplace(const QString &id, const QString &name, const QString &number)
{
    ContactPtr_t contact = Model::Contacts::Factory::create(Kinds::Workplace);
    contact->setId(id);
    contact->setName(name);
    Model::Contacts::Base::NumbersContainerT numbers;
    numbers.append(QSharedPointer<PhoneNumber>::create(number, QString(), QString(), qint64(1)));
    contact->setNumbers(numbers);
    return contact;
}

// The company list as the facade builds it: workplaces first, then the
// built-in service contacts read from the database file.
struct CompanyList
{
    CompanyList()
        : workplacesLoader(
            new KovWorkplacesLoader([] { return QSharedPointer<const Model::Accounts::Base>(); }))
        , workplaces(new ContactsModel_ref(workplacesLoader, ContactsModel_ref::Workplaces))
        , services(new ContactsModel_ref(new DatabaseContactsLoader(Kinds::Service),
                                         ContactsModel_ref::ServiceContacts))
        , list(workplaces)
    {
        list.addContactsModel(services);
    }

    KovWorkplacesLoader *workplacesLoader;
    ContactsModel_ref *workplaces;
    ContactsModel_ref *services;
    ContactsModel_ref_union list;
};

// The union numbers its roles on its own: ask for a member's role by name.
QVariant unionData(const QAbstractItemModel &model, int row, const QByteArray &roleName)
{
    return model.data(model.index(row, 0), model.roleNames().key(roleName, -1));
}

} // namespace

class TestContactsModelUnion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void serviceContactsFromTheFileFollowTheWorkplaces();
    void changesReachTheMembersOfTheirType();
    void reloadAnnouncesOnlyContactsThatAppeared();
    void contactByNumberMatchesEveryWriting_data();
    void contactByNumberMatchesEveryWriting();
    void changeFromAnotherThreadRunsInTheModelThread();

private:
    QString m_path;
};

void TestContactsModelUnion::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    m_path = DatabasePath::get();
}

void TestContactsModelUnion::cleanup()
{
    QVERIFY(DatabaseThreadTestSupport::settle());
    DatabaseThreadService::release();
    QFile::remove(m_path);
}

void TestContactsModelUnion::serviceContactsFromTheFileFollowTheWorkplaces()
{
    CompanyList company;
    QAbstractItemModelTester tester(&company.list, QAbstractItemModelTester::FailureReportingMode::QtTest);

    company.services->reload();
    QTRY_COMPARE_WITH_TIMEOUT(company.list.rowCount(), 4, DatabaseThreadTestSupport::kTimeoutMs);
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(unionData(company.list, row, "kind").toInt(), int(Kinds::Service));
        QVERIFY(!unionData(company.list, row, "mainNumber").toString().isEmpty());
    }

    company.workplacesLoader->onReloadedFromNetwork(
        {workplace(QStringLiteral("11"), QStringLiteral("Ann"), QStringLiteral("+74950001111")),
         workplace(QStringLiteral("12"), QStringLiteral("Bob"), QStringLiteral("+74950001212"))});
    QCOMPARE(company.list.rowCount(), 6);
    QCOMPARE(unionData(company.list, 0, "fullname").toString(), QStringLiteral("Ann"));
    QCOMPARE(unionData(company.list, 1, "isKov").toBool(), true);
    QCOMPARE(unionData(company.list, 4, "kind").toInt(), int(Kinds::Service));
    QCOMPARE(unionData(company.list, 4, "model_name").toString(),
             QString::number(ContactsModel_ref::ServiceContacts));

    // Signing out empties the workplaces; the service contacts stay.
    company.workplacesLoader->reset();
    QCOMPARE(company.list.rowCount(), 4);
}

void TestContactsModelUnion::changesReachTheMembersOfTheirType()
{
    CompanyList company;
    QAbstractItemModelTester tester(&company.list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    company.workplacesLoader->onReloadedFromNetwork(
        {workplace(QStringLiteral("7"), QStringLiteral("Ann"), QStringLiteral("+74950001111"))});
    QCOMPARE(company.list.getNextContactId(), 8);

    const ContactPtr_t added =
        workplace(QStringLiteral("20"), QStringLiteral("Cid"), QStringLiteral("+74950002020"));
    QVERIFY(company.list.add(added, ContactsModel_ref::ServiceContacts));
    QVERIFY(!company.list.add(added, ContactsModel_ref::ServiceContacts)); // no duplicates
    QCOMPARE(company.services->rowCount(), 1);
    QCOMPARE(company.workplaces->rowCount(), 1);
    QCOMPARE(company.list.getNextContactId(), 21);

    // Main means the first member.
    const ContactPtr_t second =
        workplace(QStringLiteral("21"), QStringLiteral("Dan"), QStringLiteral("+74950002121"));
    QVERIFY(company.list.add(second, ContactsModel_ref::Main));
    QCOMPARE(company.workplaces->rowCount(), 2);

    const ContactPtr_t renamed =
        workplace(QStringLiteral("20"), QStringLiteral("Cyd"), QStringLiteral("+74950002020"));
    QSignalSpy changed(&company.list, &QAbstractItemModel::dataChanged);
    QVERIFY(company.list.updateContact(renamed));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(company.list.contactByIdentity(renamed->identity())->name(), QStringLiteral("Cyd"));
    QVERIFY(!company.list.updateContact(workplace(QStringLiteral("99"), QStringLiteral("X"), QString())));

    // Deleting by the wrong type leaves the contact where it is.
    QVERIFY(!company.list.deleteContact(added->identity(), ContactsModel_ref::Workplaces));
    QVERIFY(company.list.contactByIdentity(added->identity()));
    QVERIFY(company.list.deleteContact(added->identity(), ContactsModel_ref::ServiceContacts));
    QVERIFY(!company.list.contactByIdentity(added->identity()));
    QCOMPARE(company.list.rowCount(), 2);
}

void TestContactsModelUnion::reloadAnnouncesOnlyContactsThatAppeared()
{
    CompanyList company;
    QSignalSpy detected(&company.list, &ContactsModel_ref_union::newContactsDetected);
    company.workplacesLoader->onReloadedFromNetwork(
        {workplace(QStringLiteral("1"), QStringLiteral("Ann"), QStringLiteral("+74950001111"))});
    QCOMPARE(detected.count(), 0);
    company.workplacesLoader->onReloadedFromNetwork(
        {workplace(QStringLiteral("1"), QStringLiteral("Ann"), QStringLiteral("+74950001111")),
         workplace(QStringLiteral("2"), QStringLiteral("Bob"), QStringLiteral("+74950002222"))});
    QCOMPARE(detected.count(), 1);
    const auto appeared = detected.first().first().value<ContactPtrList_t>();
    QCOMPARE(appeared.size(), 1);
    QCOMPARE(appeared.first()->id(), QStringLiteral("2"));
}

void TestContactsModelUnion::contactByNumberMatchesEveryWriting_data()
{
    QTest::addColumn<QString>("writing");
    QTest::addColumn<QString>("expectedId");
    QTest::newRow("as stored") << QStringLiteral("+79161234567") << QStringLiteral("5");
    QTest::newRow("without plus") << QStringLiteral("79161234567") << QStringLiteral("5");
    QTest::newRow("trunk prefix 8, spaced") << QStringLiteral("8 (916) 123-45-67") << QStringLiteral("5");
    QTest::newRow("spaced, with plus") << QStringLiteral("+7 916 123 45 67") << QStringLiteral("5");
    QTest::newRow("other number") << QStringLiteral("+79161234568") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestContactsModelUnion::contactByNumberMatchesEveryWriting()
{
    QFETCH(QString, writing);
    QFETCH(QString, expectedId);
    CompanyList company;
    company.workplacesLoader->onReloadedFromNetwork(
        {workplace(QStringLiteral("4"), QStringLiteral("Ann"), QStringLiteral("+74950001111")),
         workplace(QStringLiteral("5"), QStringLiteral("Bob"), QStringLiteral("+79161234567"))});
    const ContactPtr_t found = company.list.contactByNumber(PhoneNumberString(writing));
    QCOMPARE(found ? found->id() : QString(), expectedId);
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

    bool added = false;
    bool workerDone = false;
    const ContactPtr_t contact =
        workplace(QStringLiteral("3"), QStringLiteral("Eve"), QStringLiteral("+74950003333"));
    QThread *worker = QThread::create([&] {
        added = company.list.add(contact, ContactsModel_ref::Workplaces);
        workerDone = true;
    });
    worker->start();
    // The change waits for this thread's event loop.
    QTRY_VERIFY_WITH_TIMEOUT(workerDone, 5000);
    QVERIFY(worker->wait(5000));
    delete worker;
    QVERIFY(added);
    QCOMPARE(insertedIn, modelThread);
    QCOMPARE(company.list.rowCount(), 1);
}

QTEST_GUILESS_MAIN(TestContactsModelUnion)
#include "tst_contactsmodelunion.moc"
