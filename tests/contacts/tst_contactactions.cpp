// The contact actions, run through the queue on the worker thread against the
// facade's company list (three colleagues and the stored service contacts),
// an address book in memory and a current account.
#include "../interactor/actionqueuetesting.h"
#include "accountsmodel.h"
#include "contactbyidpresentedchecker.h"
#include "contactcopyrequester.h"
#include "contactfactory.h"
#include "contactidfinder.h"
#include "contactjidhash.h"
#include "contactsinfocopyrequester.h"
#include "contactsmodel_ref_union.h"
#include "contactsmodelrequestor.h"
#include "contactworkplace.h"
#include "databasethreadservice.h"
#include "fakenetworkpath.h"
#include "findcontact.h"
#include "findnumbersbyname.h"
#include "interactor.h"
#include "memoryaddressbook.h"
#include "requestrawcontactsmodel.h"
#include "testenvironment.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

using namespace Interactor::Action;
using namespace ActionQueueTesting;
using Model::Contacts::ContactConstPtr_t;
using Model::Contacts::Identity;
using Model::Contacts::Kinds;

namespace {

// Runs each contact action as the application does: queued on the owner's worker thread by
// runAction, its signals caught by lambdas in this thread. initTestCase builds the scene once and
// no test changes it: an address book in memory with Petr and Anna Book, a current account with
// SIP login 1099 and extension 501, and four colleagues added straight into the facade's contacts
// model beside the four service contacts it loads. The tests look contacts up by text, number,
// identity and name, check that results are copies living in the caller's thread, and that both
// model requestors hand out the list itself.
constexpr int kServiceContacts = 4;
// An identity pairs the contact kind with its id; the same id under another kind names another
// contact.
const Identity kAnn {quint8(Kinds::Workplace), u"11"_qs};
const Identity kBob {quint8(Kinds::Workplace), u"12"_qs};
const Identity kAnton {quint8(Kinds::Workplace), u"13"_qs};
const Identity kIgor {quint8(Kinds::Workplace), u"14"_qs};
const Identity kBookPetr {quint8(Kinds::Regular), u"ab-1"_qs};

// Builds a workplace contact; its numbers get ids 1, 2 and so on in the order given.
Model::Contacts::ContactPtr_t colleague(const Identity &identity, const QString &name, const QString &surname,
                                        const QString &dialId, const QString &sipId,
                                        const QStringList &numbers)
{
    const auto contact =
        Model::Contacts::Factory::create(Kinds::Workplace).objectCast<Model::Contacts::Workplace>();
    contact->setId(identity.second);
    contact->setName(name);
    contact->setSurname(surname);
    contact->setDialId(dialId);
    contact->setSipId(sipId);
    qint64 numberId = 0;
    for (const QString &number : numbers)
        contact->addNumber(PhoneNumber(number, QString(), QString(), ++numberId));
    return contact;
}

// Queues action and waits until it has run and its reports have arrived.
bool runAction(InteractorBase *action)
{
    owner()->inqueueAction(action);
    return drainQueue();
}

} // namespace

class tst_ContactActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void findContact_data();
    void findContact();
    void foundContactIsACopyForTheCallersThread();
    void numbersByName_data();
    void numbersByName();
    void singleContactLookups();
    void contactsInfoLeavesOutUnknownAndBlankNumbers();
    void listIsHandedOutAsIs();

private:
    // Points into the facade, which owns the model; set in initTestCase and read by the checks
    // that compare copies with the originals.
    ContactsModel_ref_union *m_contacts = nullptr;
    // Kept here and captured by the factory, so every request for an address book gets this same
    // object.
    QSharedPointer<Platform::MemoryAddressBook> m_book;
    // No request of the facade leaves the machine.
    Platform::FakeNetworkPath m_path {Platform::NetworkAccessibilityBits::None};
};

void tst_ContactActions::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(u"zel.database.debug=false"_qs);
    // Installed before onFacade first reaches the facade, so its network access goes through
    // m_path.
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    m_book = QSharedPointer<Platform::MemoryAddressBook>::create();
    Platform::AddressBookEntry petr;
    petr.id = kBookPetr.second;
    petr.firstName = u"Petr"_qs;
    petr.lastName = u"Book"_qs;
    // Stored with blanks and dashes; lookups by "+79035554433" still find Petr, so numbers are
    // compared after normalising.
    petr.phones = {{u"+7 903 555-44-33"_qs, u"mobile"_qs}};
    m_book->insert(petr);
    // Numbers as people type them: a trunk "8", and an international one.
    Platform::AddressBookEntry anna;
    anna.id = u"ab-2"_qs;
    anna.firstName = u"Anna"_qs;
    anna.lastName = u"Book"_qs;
    anna.phones = {{u"8 (903) 111-22-33"_qs, u"mobile"_qs}, {u"+7 495 222-33-44"_qs, u"work"_qs}};
    m_book->insert(anna);
    Platform::setAddressBookFactory([book = m_book] { return book; });

    // The account made current here is the one whose SIP login and extension the "own" lookups
    // below resolve to.
    QVERIFY(onFacade([this](Interactor::Interactor &facade) {
        m_contacts = &facade.contactsModel();
        auto account = Model::Accounts::AccountPtr_t::create();
        account->setLogin(u"owner@example.invalid"_qs);
        account->setName(u"Anastasia Owner"_qs);
        account->setSipLogin(u"1099"_qs);
        account->setExtensionNumber(u"501"_qs);
        facade.accountsModel().add(account);
        facade.accountsModel().setCurrent(account);
    }));
    QVERIFY(m_contacts);
    // The list lives in this thread: filled here, as its loaders would.
    QVERIFY(m_contacts->add(colleague(kAnn, u"Ann"_qs, u"Smith"_qs, u"191"_qs, u"1011"_qs,
                                      {u"+7 (495) 000-12-34"_qs, u"8 916 123 45 67"_qs}),
                            ContactsModel_ref::Undefined));
    // No SIP id: what a blank text would have matched.
    QVERIFY(
        m_contacts->add(colleague(kBob, u"Bob"_qs, u"Stone"_qs, u"192"_qs, QString(), {u"+74957770000"_qs}),
                        ContactsModel_ref::Undefined));
    QVERIFY(m_contacts->add(
        colleague(kAnton, u"Anton"_qs, u"Gray"_qs, u"193"_qs, u"1013"_qs, {u"+74951112233"_qs}),
        ContactsModel_ref::Undefined));
    // Listed as the web API lists a workplace: the extension its only number,
    // the lines it calls from beside it.
    const auto igor = colleague(kIgor, u"Igor"_qs, u"Orlov"_qs, u"103"_qs, u"+74951230103"_qs, {u"103"_qs})
                          .objectCast<Model::Contacts::Workplace>();
    // Each of Igor's three lines, besides his extension "103", is matched by a findContact row, in
    // several writings.
    igor->setLocationSip(u"74951230103"_qs);
    igor->setLocationSoftPhone(u"74951230203"_qs);
    igor->setLocationFmc(u"+79161230103"_qs);
    QVERIFY(m_contacts->add(igor, ContactsModel_ref::Undefined));
    // Four colleagues plus the service contacts, which arrive from the database asynchronously.
    QTRY_COMPARE_WITH_TIMEOUT(m_contacts->rowCount(), 4 + kServiceContacts, kTimeoutMs);
}

void tst_ContactActions::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    DatabaseThreadService::release();
    // An empty factory drops the captured address book.
    Platform::setAddressBookFactory({});
}

void tst_ContactActions::findContact_data()
{
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QString>("expected"); // the full name found; empty: notFound()

    // "191" is Ann's dial id and matches none of her numbers.
    QTest::newRow("dial id, matching no number") << QVariant(u"191"_qs) << u"Ann Smith"_qs;
    QTest::newRow("SIP id") << QVariant(u"1013"_qs) << u"Anton Gray"_qs;
    QTest::newRow("number in another writing") << QVariant(u"8 (495) 777-00-00"_qs) << u"Bob Stone"_qs;
    QTest::newRow("address-book number") << QVariant(u"+79035554433"_qs) << u"Petr Book"_qs;
    QTest::newRow("own extension number") << QVariant(u"501"_qs) << u"Anastasia Owner"_qs;
    QTest::newRow("own SIP login") << QVariant(u"1099"_qs) << u"Anastasia Owner"_qs;
    // A colleague's call, however the SIP service writes the line it comes from.
    QTest::newRow("workplace line, digits") << QVariant(u"74951230103"_qs) << u"Igor Orlov"_qs;
    QTest::newRow("workplace line, with plus and blanks")
        << QVariant(u"+7 495 123-01-03"_qs) << u"Igor Orlov"_qs;
    QTest::newRow("workplace line, trunk prefix") << QVariant(u"8 (495) 123-01-03"_qs) << u"Igor Orlov"_qs;
    QTest::newRow("workplace extension") << QVariant(u"103"_qs) << u"Igor Orlov"_qs;
    QTest::newRow("workplace softphone") << QVariant(u"74951230203"_qs) << u"Igor Orlov"_qs;
    QTest::newRow("workplace mobile") << QVariant(u"89161230103"_qs) << u"Igor Orlov"_qs;
    // "0103" ends Igor's lines but is not a number of his: only whole lines and his extension
    // "103" match.
    QTest::newRow("a short number is no suffix of a line") << QVariant(u"0103"_qs) << QString();
    // Bob's empty SIP id makes these two rows the check that an empty or blank text matches no
    // blank field.
    QTest::newRow("empty text") << QVariant(QString(u""_qs)) << QString();
    QTest::newRow("blank text") << QVariant(u"   "_qs) << QString();
    QTest::newRow("stranger") << QVariant(u"+74990000000"_qs) << QString();
    QTest::newRow("workplace identity") << QVariant::fromValue(kBob) << u"Bob Stone"_qs;
    QTest::newRow("personal identity: the address book") << QVariant::fromValue(kBookPetr) << u"Petr Book"_qs;
    // Regular kind with a colleague's id: the address book has no "11", so nothing is found.
    QTest::newRow("personal identity with a colleague's id")
        << QVariant::fromValue(Identity {quint8(Kinds::Regular), kAnn.second}) << QString();
    // A number given as an integer is not treated as text.
    QTest::newRow("integer") << QVariant(191) << QString();
    QTest::newRow("null") << QVariant() << QString();
}

void tst_ContactActions::findContact()
{
    QFETCH(QVariant, key);
    QFETCH(QString, expected);

    QList<ContactConstPtr_t> found;
    int notFound = 0;
    // The contact found is handed to the thread passed here.
    auto *action = new IA_FindContact(key, QThread::currentThread());
    connect(action, &IA_FindContact::found, this,
            [&found](const ContactConstPtr_t &contact) { found.append(contact); });
    connect(action, &IA_FindContact::notFound, this, [&notFound] { ++notFound; });
    QVERIFY(runAction(action));

    // An empty expected name means exactly one notFound and no found.
    if (expected.isEmpty()) {
        QCOMPARE(notFound, 1);
        QVERIFY(found.isEmpty());
        return;
    }
    QCOMPARE(notFound, 0);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.constFirst()->fullName(), expected);
}

void tst_ContactActions::foundContactIsACopyForTheCallersThread()
{
    ContactConstPtr_t found;
    auto *action = new IA_FindContact(QVariant::fromValue(kAnn), QThread::currentThread());
    connect(action, &IA_FindContact::found, this,
            [&found](const ContactConstPtr_t &contact) { found = contact; });
    QVERIFY(runAction(action));
    QVERIFY(found);
    QCOMPARE(found->thread(), QThread::currentThread());
    // A different object from the model's, with equal numbers: a copy, not the stored contact.
    QVERIFY(found != m_contacts->contactByIdentity(kAnn));
    QCOMPARE(found->numbers(), m_contacts->contactByIdentity(kAnn)->numbers());

    // The own line is a workplace record bearing the account's name only.
    ContactConstPtr_t own;
    // "501" is the account's extension.
    auto *ownAction = new IA_FindContact(u"501"_qs, QThread::currentThread());
    connect(ownAction, &IA_FindContact::found, this,
            [&own](const ContactConstPtr_t &contact) { own = contact; });
    QVERIFY(runAction(ownAction));
    QVERIFY(own);
    QCOMPARE(own->kind(), Kinds::Workplace);
    QVERIFY(own->numbers().isEmpty());
}

void tst_ContactActions::numbersByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("numbers");

    // Workplaces in list order (numbers without "+", the main number as
    // written, the SIP id), then the account's SIP login and extension, then
    // each address-book number twice: as written, and with a trunk "8"
    // turned into the country code "7".
    QTest::newRow("two colleagues, the account and an address-book contact, any case")
        << u"AN"_qs << QStringList {u"74950001234"_qs, u"89161234567"_qs, u"+7 (495) 000-12-34"_qs,
                                    u"1011"_qs,        u"74951112233"_qs, u"+74951112233"_qs,
                                    u"1013"_qs,        u"1099"_qs,        u"501"_qs,
                                    u"89031112233"_qs, u"79031112233"_qs, u"74952223344"_qs,
                                    u"74952223344"_qs};
    // "book" is both address-book entries' family name; Petr's "+7" number appears twice, since
    // turning a trunk "8" into "7" leaves it as it was.
    QTest::newRow("address-book contacts only")
        << u"book"_qs << QStringList {u"79035554433"_qs, u"79035554433"_qs, u"89031112233"_qs,
                                      u"79031112233"_qs, u"74952223344"_qs, u"74952223344"_qs};
    // Bob has no SIP id, so only his number in two writings comes back.
    QTest::newRow("a colleague without SIP id")
        << u"stone"_qs << QStringList {u"74957770000"_qs, u"+74957770000"_qs};
    QTest::newRow("service contacts are no colleagues") << u"Test Call"_qs << QStringList();
    QTest::newRow("nobody") << u"zz"_qs << QStringList();
    // Even an empty name yields one answer, an empty list, which the count below requires.
    QTest::newRow("empty name") << QString() << QStringList();
}

void tst_ContactActions::numbersByName()
{
    QFETCH(QString, name);
    QList<QStringList> answers;
    auto *action = new IA_FindNumbersByName(name);
    connect(action, &IA_FindNumbersByName::found, this,
            [&answers](const QStringList &numbers) { answers.append(numbers); });
    QVERIFY(runAction(action));
    QCOMPARE(answers.size(), 1);
    QTEST(answers.constFirst(), "numbers");
}

void tst_ContactActions::singleContactLookups()
{
    // Copies by identity and by number.
    struct CopyCase
    {
        IA_ContactCopyRequester *action;
        QString expected;
    };
    // By identity, by Bob's number written with trunk "8", by an address-book number, and two
    // misses: an empty number and an unknown workplace id. An empty expected name means one error
    // and no result.
    const QList<CopyCase> copies {
        {new IA_ContactCopyRequester(kAnn, QThread::currentThread()), u"Ann Smith"_qs},
        {new IA_ContactCopyRequester(u"84957770000"_qs, QThread::currentThread()), u"Bob Stone"_qs},
        {new IA_ContactCopyRequester(u"+79035554433"_qs, QThread::currentThread()), u"Petr Book"_qs},
        {new IA_ContactCopyRequester(QString(), QThread::currentThread()), QString()},
        {new IA_ContactCopyRequester(Identity {quint8(Kinds::Workplace), u"404"_qs},
                                     QThread::currentThread()),
         QString()},
    };
    for (const CopyCase &copy : copies) {
        QString name;
        int errors = 0;
        // Owns the object the result hands over, so each copy is deleted when its round ends.
        std::unique_ptr<QObject> received;
        connect(copy.action, &IA_ContactCopyRequester::result, this, [&](QObject *contact) {
            received.reset(contact);
            name = qobject_cast<Model::Contacts::Base *>(contact)->fullName();
            QCOMPARE(contact->thread(), QThread::currentThread());
        });
        connect(copy.action, &IA_ContactCopyRequester::error, this, [&errors] { ++errors; });
        QVERIFY(runAction(copy.action));
        QCOMPARE(name, copy.expected);
        QCOMPARE(errors, copy.expected.isEmpty() ? 1 : 0);
    }

    // Identities of numbers; a blank number is nobody's.
    QList<Identity> identities;
    int notFound = 0;
    // Anton's "+74951112233" written with trunk "8" and blanks; a blank; a number nobody has. Two
    // notFound are expected.
    for (const QString &number : {u"8 495 111 22 33"_qs, u" "_qs, u"+70000000000"_qs}) {
        auto *finder = new IA_ContactIdFinder(number);
        connect(finder, &IA_ContactIdFinder::result, this,
                [&identities](const Identity &identity) { identities.append(identity); });
        connect(finder, &IA_ContactIdFinder::resultNotFound, this, [&notFound] { ++notFound; });
        QVERIFY(runAction(finder));
    }
    QCOMPARE(identities, QList<Identity> {kAnton});
    QCOMPARE(notFound, 2);

    // Presence by identity.
    QList<Identity> presented;
    int absent = 0;
    // Petr is reported present although he lives only in the address book, not in the list.
    for (const Identity &identity : {kBob, Identity {quint8(Kinds::Workplace), u"404"_qs}, kBookPetr}) {
        auto *checker = new IA_ContactByIdPresentedChecker(identity);
        connect(checker, &IA_ContactByIdPresentedChecker::presented, this,
                [&presented](const Identity &found) { presented.append(found); });
        connect(checker, &IA_ContactByIdPresentedChecker::notPresented, this, [&absent] { ++absent; });
        QVERIFY(runAction(checker));
    }
    QCOMPARE(presented, (QList<Identity> {kBob, kBookPetr}));
    QCOMPARE(absent, 1);
}

void tst_ContactActions::contactsInfoLeavesOutUnknownAndBlankNumbers()
{
    std::unique_ptr<QObject> received;
    // Ann's first number with trunk "8", an empty string, a stranger's number and Petr's number.
    auto *action = new IA_ContactsInfoCopyRequester(
        {u"84950001234"_qs, QString(), u"+70000000000"_qs, u"+79035554433"_qs}, QThread::currentThread());
    connect(action, &IA_ContactsInfoCopyRequester::result, this,
            [&received](QObject *info) { received.reset(info); });
    QVERIFY(runAction(action));
    const auto *names = qobject_cast<ContactJidHash *>(received.get());
    QVERIFY(names);
    QCOMPARE(names->thread(), QThread::currentThread());
    // Keys are the numbers as asked, not normalised; the empty and unknown ones are left out.
    const QHash<QString, QString> expected {{u"84950001234"_qs, u"Ann Smith"_qs},
                                            {u"+79035554433"_qs, u"Petr Book"_qs}};
    QCOMPARE(names->hash(), expected);
}

void tst_ContactActions::listIsHandedOutAsIs()
{
    QList<QAbstractItemModel *> models;
    auto *requestor = new IA_ContactsModelRequestor;
    connect(requestor, &IA_ContactsModelRequestor::resultModel, this,
            [&models](QAbstractItemModel *model) { models.append(model); });
    auto *raw = new IA_RequestRawContactsModel;
    connect(raw, &IA_RequestRawContactsModel::rawContactsModel, this,
            [&models](QAbstractItemModel *model) { models.append(model); });
    // Queued without waiting: runAction then drains the whole queue, so both answers are in when
    // it returns.
    owner()->inqueueAction(requestor);
    QVERIFY(runAction(raw));
    // Both requestors hand out the facade's own model, the same pointer twice.
    QCOMPARE(models, (QList<QAbstractItemModel *> {m_contacts, m_contacts}));
}

QTEST_GUILESS_MAIN(tst_ContactActions)
#include "tst_contactactions.moc"
