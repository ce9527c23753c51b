// The contact requester of the pages, through the real queue and worker
// thread, against the facade's company list and the in-memory address book.
#include "../contacts/contactfixtures.h"
#include "../interactor/actionqueuetesting.h"
#include "appealmodel.h"
#include "contactinforequester.h"
#include "contactsmodel_ref_union.h"
#include "interactor.h"
#include "memoryaddressbook.h"
#include "phonenumbersmodel.h"
#include "testenvironment.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace ContactFixtures;
using namespace Qt::StringLiterals;
using Model::Contacts::ContactPtr_t;
using Model::Contacts::Identity;
using Model::Contacts::Kinds;

namespace {

// Drives ContactInfoRequester from the test thread while its lookups run through the action queue
// on the worker thread. The data is three workplace contacts added to the facade's contact list in
// initTestCase, plus one entry in a shared MemoryAddressBook. Each test sets an identity, either
// an Identity value or a number text, then waits with QTRY or answered() for the answer and checks
// the requester's properties, signals and owned models. The fixtures are shared by all tests, so
// changesOfTheListStartLookups restores the contacts it renames. kAnn and kBob address the
// contacts with ids 11 and 12.
const Identity kAnn {quint8(Kinds::Workplace), u"11"_s};
const Identity kBob {quint8(Kinds::Workplace), u"12"_s};

// Answers each request for a calls model with a list of eight calls, bound
// to the lookup's receiver as the call history's answer is.
class CallsRequester : public ContactInfoRequester
{
public:
    using ContactInfoRequester::ContactInfoRequester;

    // Every key passed to requestCallsModel, in order, so a test can check how often and for what
    // the calls model was asked.
    QVariantList asked;

protected:
    void requestCallsModel(const QVariant &key, QObject *receiver) override
    {
        asked.append(key);
        // Parented to the receiver, so the model is deleted at the latest with the receiver;
        // replacedCallsModelsAreFreed relies on that to see replaced models go.
        auto *calls = new QStandardItemModel(8, 1, receiver);
        // Answers on a later turn of the event loop rather than inside the request; with the
        // receiver as context, the answer is dropped if the receiver is deleted first.
        QTimer::singleShot(0, receiver, [this, calls] { onCallsModel(calls); });
    }
};

QString nameOf(QObject *contact)
{
    // A null contact gives a marker text instead of an empty name, so a failed comparison shows
    // plainly that no contact was there.
    return contact ? contact->property("fullName").toString() : u"(none)"_s;
}

int rowsOf(QObject *model)
{
    auto *itemModel = qobject_cast<QAbstractItemModel *>(model);
    // -1 marks a null or non-model object, which keeps it apart from an empty model's 0.
    return itemModel ? itemModel->rowCount() : -1;
}

// Waits until every lookup queued so far has been answered here.
bool answered()
{
    // && stops at the first drain that fails, so a failed first drain is reported without running
    // the second.
    return ActionQueueTesting::drainQueue() && ActionQueueTesting::drainQueue();
}

} // namespace

class tst_ContactInfoRequester : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void foundColleague();
    void sameIdentityLooksUpOnce();
    void onlyTheNewestLookupAnswers();
    void nobodyBehindTheText_data();
    void nobodyBehindTheText();
    void laterOfTwoEqualNumbersDescribesIt();
    void readingAPropertyAsksForItFromTheNextAnswer();
    void changesOfTheListStartLookups();
    void contactAddedAndRemovedLaterIsFollowed();
    void pictureOfAContactNoLongerShownChangesNothing();
    void replacedCallsModelsAreFreed();
    void appealListNamesTheFoundContacts();

private:
    // Created once per case and returned by the factory on every call, so every lookup sees the
    // entry inserted in initTestCase.
    QSharedPointer<Platform::MemoryAddressBook> m_book;
};

void tst_ContactInfoRequester::initTestCase()
{
    // The whole case fails here unless TestEnvironment reports the home directory isolated.
    QVERIFY(TestEnvironment::homeIsIsolated());
    m_book = QSharedPointer<Platform::MemoryAddressBook>::create();
    Platform::AddressBookEntry petr;
    petr.id = u"ab-1"_s;
    petr.firstName = u"Petr"_s;
    petr.emails = {u"petr@example.org"_s};
    petr.phones = {{u"+7 903 555-44-33"_s, u"mobile"_s}};
    m_book->insert(petr);
    // The lambda holds its own copy of the shared pointer, so the book lives as long as the
    // factory is set.
    Platform::setAddressBookFactory([book = m_book] { return book; });

    // The list is changed on the facade; QVERIFY fails the case if onFacade reports that the call
    // did not run.
    QVERIFY(ActionQueueTesting::onFacade([](Interactor::Interactor &facade) {
        ContactsModel_ref_union &list = facade.contactsModel();
        const ContactPtr_t ann = workplace(u"11"_s, u"Ann"_s, QString(), {u"+74950001111"_s, u"201"_s});
        list.add(ann, ContactsModel_ref::Undefined);
        list.add(workplace(u"12"_s, u"Bob"_s, QString(), {u"+74950001212"_s}), ContactsModel_ref::Undefined);
        // Two writings of one number, each with its own description.
        Model::Contacts::Base::NumbersContainerT twice {
            QSharedPointer<PhoneNumber>::create(u"+74950003333"_s, QString(), u"Office"_s, qint64(1)),
            QSharedPointer<PhoneNumber>::create(u"84950003333"_s, QString(), u"Reception"_s, qint64(2))};
        // This contact holds both writings of one number, which lets
        // laterOfTwoEqualNumbersDescribesIt check whose description is used.
        const ContactPtr_t cid = workplace(u"13"_s, u"Cid"_s);
        cid->setNumbers(twice);
        list.add(cid, ContactsModel_ref::Undefined);
    }));
}

void tst_ContactInfoRequester::cleanupTestCase()
{
    // The worker thread is stopped only if an owner was ever made, and the cleanup fails if it
    // does not finish within 10 seconds.
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
    // An empty factory drops the shared book for anything run after this case.
    Platform::setAddressBookFactory({});
}

void tst_ContactInfoRequester::foundColleague()
{
    ContactInfoRequester requester;
    // RequestAll makes the answer fill the numbers and e-mails models, not only the contact.
    requester.setRequestPolicy(ContactInfoRequester::RequestAll);
    QSignalSpy found(&requester, &ContactInfoRequester::foundContactIdentityChanged);
    requester.setIdentity(QVariant::fromValue(kAnn));
    // foundContactIdentityPresented turns true only once the answer has come back to this thread.
    QTRY_VERIFY_WITH_TIMEOUT(requester.foundContactIdentityPresented(), ActionQueueTesting::kTimeoutMs);
    QCOMPARE(requester.foundContactIdentity(), kAnn);
    QCOMPARE(nameOf(requester.contact()), u"Ann"_s);
    // A copy in this thread, not the list's record.
    QCOMPARE(requester.contact()->thread(), QThread::currentThread());
    // Two rows, one per number of the contact with id 11; the model's parent is the requester, so
    // it is freed with it.
    QCOMPARE(rowsOf(requester.phoneNumbersModel()), 2);
    QCOMPARE(requester.phoneNumbersModel()->parent(), &requester);
    // This contact has no picture, so thumbReady stays false.
    QVERIFY(!requester.thumbReady());
    QVERIFY(requester.emailsModel().isEmpty());

    // The address book's contact by its number text.
    requester.setIdentity(u"+7 903 555 44 33"_s);
    // Spaces in the text still match the entry's number written with dashes.
    QTRY_COMPARE_WITH_TIMEOUT(nameOf(requester.contact()), u"Petr"_s, ActionQueueTesting::kTimeoutMs);
    QCOMPARE(requester.emailsModel(), QStringList({u"petr@example.org"_s}));
    QCOMPARE(requester.phoneNumberDescr(), u"mobile"_s);
    // An address-book hit reports the Regular kind with the entry's own id.
    QCOMPARE(requester.foundContactIdentity(), Identity(quint8(Kinds::Regular), u"ab-1"_s));
}

void tst_ContactInfoRequester::sameIdentityLooksUpOnce()
{
    ContactInfoRequester requester;
    QSignalSpy identity(&requester, &ContactInfoRequester::identityChanged);
    QSignalSpy contact(&requester, &ContactInfoRequester::contactChanged);
    requester.setIdentity(QVariant::fromValue(kAnn));
    // An equal identity changes nothing: no second identityChanged and no second lookup, so
    // contactChanged fires once.
    requester.setIdentity(QVariant::fromValue(kAnn));
    QVERIFY(answered());
    QCOMPARE(identity.count(), 1);
    QCOMPARE(contact.count(), 1);
}

void tst_ContactInfoRequester::onlyTheNewestLookupAnswers()
{
    ContactInfoRequester requester;
    QStringList shown;
    connect(&requester, &ContactInfoRequester::contactChanged, this,
            [&] { shown.append(nameOf(requester.contact())); });
    requester.setIdentity(QVariant::fromValue(kAnn));
    // kBob is set before kAnn's answer arrives; that answer is then stale and is not shown, so the
    // list holds one name.
    requester.setIdentity(QVariant::fromValue(kBob));
    QVERIFY(answered());
    QCOMPARE(shown, QStringList({u"Bob"_s}));
}

void tst_ContactInfoRequester::nobodyBehindTheText_data()
{
    QTest::addColumn<QVariant>("identity");
    QTest::addColumn<QString>("numberRow");
    // numberRow is what the numbers model's single row shows: the text itself for a text, an empty
    // string for an Identity, which carries no number.
    QTest::newRow("a number nobody has") << QVariant(u"+79990000000"_s) << u"+79990000000"_s;
    QTest::newRow("an identity nobody has")
        << QVariant::fromValue(Identity(quint8(Kinds::Workplace), u"404"_s)) << QString();
    QTest::newRow("a blank text") << QVariant(u"  "_s) << u"  "_s;
}

void tst_ContactInfoRequester::nobodyBehindTheText()
{
    QFETCH(QVariant, identity);
    QFETCH(QString, numberRow);
    ContactInfoRequester requester;
    requester.setRequestPolicy(ContactInfoRequester::RequestAll);
    QSignalSpy found(&requester, &ContactInfoRequester::foundContactIdentityChanged);
    requester.setIdentity(identity);
    // foundContactIdentityChanged fires once even when nobody is found, which marks that the
    // answer arrived.
    QTRY_COMPARE_WITH_TIMEOUT(found.count(), 1, ActionQueueTesting::kTimeoutMs);
    QVERIFY(!requester.contact());
    QVERIFY(!requester.foundContactIdentityPresented());
    // The found identity's kind falls back to Unknown.
    QCOMPARE(requester.foundContactIdentity().first, quint8(Kinds::Unknown));
    QVERIFY(!requester.thumbReady());
    // One row is built from the text alone, so a page can show the number without a contact.
    QCOMPARE(rowsOf(requester.phoneNumbersModel()), 1);
    auto *numbers = qobject_cast<QAbstractItemModel *>(requester.phoneNumbersModel());
    QCOMPARE(numbers->index(0, 0).data(PhoneNumbersModel::PhoneNumberRole).toString(), numberRow);
    QVERIFY(requester.emailsModel().isEmpty());
    QVERIFY(requester.phoneNumberDescr().isEmpty());
}

void tst_ContactInfoRequester::laterOfTwoEqualNumbersDescribesIt()
{
    ContactInfoRequester requester;
    requester.setRequestPolicy(ContactInfoRequester::RequestPhoneNumberDescr);
    // The text matches both writings held by the contact with id 13; the second writing's
    // description is the one given.
    requester.setIdentity(u"+7 495 000-33-33"_s);
    QTRY_COMPARE_WITH_TIMEOUT(requester.phoneNumberDescr(), u"Reception"_s, ActionQueueTesting::kTimeoutMs);
    QCOMPARE(nameOf(requester.contact()), u"Cid"_s);
}

void tst_ContactInfoRequester::readingAPropertyAsksForItFromTheNextAnswer()
{
    ContactInfoRequester requester;
    requester.setRequestPolicy(ContactInfoRequester::RequestAll);
    // RequestAll leaves out the small calls model; reading smallCallsModel adds it.
    QVERIFY(!requester.requestPolicy().testFlag(ContactInfoRequester::RequestSmallCallsModel));
    QSignalSpy policy(&requester, &ContactInfoRequester::requestPolicyChanged);
    QVERIFY(!requester.smallCallsModel());
    // The first read returns null, adds the flag and announces the policy once.
    QCOMPARE(policy.count(), 1);
    QVERIFY(requester.requestPolicy().testFlag(ContactInfoRequester::RequestSmallCallsModel));
    requester.smallCallsModel();
    // A second read finds the flag already set and announces nothing.
    QCOMPARE(policy.count(), 1);

    // A policy set after an answer waits for the next lookup.
    ContactInfoRequester later;
    later.setIdentity(QVariant::fromValue(kAnn));
    QTRY_VERIFY_WITH_TIMEOUT(later.foundContactIdentityPresented(), ActionQueueTesting::kTimeoutMs);
    // The policy changes after kAnn's answer, so the answer already held gets no numbers model.
    later.setRequestPolicy(ContactInfoRequester::RequestEmailsModel
                           | ContactInfoRequester::RequestPhoneNumbersModel);
    QVERIFY(answered());
    QVERIFY(!later.phoneNumbersModel());
    later.setIdentity(QVariant::fromValue(kBob));
    // The next lookup uses the new policy: the contact with id 12 has one number, so one row.
    QTRY_COMPARE_WITH_TIMEOUT(rowsOf(later.phoneNumbersModel()), 1, ActionQueueTesting::kTimeoutMs);
}

void tst_ContactInfoRequester::changesOfTheListStartLookups()
{
    ContactInfoRequester requester;
    QSignalSpy contact(&requester, &ContactInfoRequester::contactChanged);
    requester.setIdentity(QVariant::fromValue(kAnn));
    QVERIFY(answered());
    QCOMPARE(contact.count(), 1);

    // Another colleague changed: nothing to look up.
    QVERIFY(ActionQueueTesting::onFacade([](Interactor::Interactor &facade) {
        // Changing a contact other than the one looked up starts no lookup.
        facade.contactsModel().updateContact(workplace(u"12"_s, u"Bobby"_s, QString(), {u"+74950001212"_s}));
    }));
    QVERIFY(answered());
    QCOMPARE(contact.count(), 1);

    // Ann changed: looked up again and shown as she is now.
    QVERIFY(ActionQueueTesting::onFacade([](Interactor::Interactor &facade) {
        facade.contactsModel().updateContact(
            workplace(u"11"_s, u"Anna"_s, QString(), {u"+74950001111"_s, u"201"_s}));
    }));
    // Updating the looked-up contact starts a fresh lookup that shows the new name.
    QTRY_COMPARE_WITH_TIMEOUT(nameOf(requester.contact()), u"Anna"_s, ActionQueueTesting::kTimeoutMs);
    // Puts the contact with id 11 back as initTestCase added it, for the tests that follow.
    QVERIFY(ActionQueueTesting::onFacade([](Interactor::Interactor &facade) {
        facade.contactsModel().updateContact(
            workplace(u"11"_s, u"Ann"_s, QString(), {u"+74950001111"_s, u"201"_s}));
    }));
    QTRY_COMPARE_WITH_TIMEOUT(nameOf(requester.contact()), u"Ann"_s, ActionQueueTesting::kTimeoutMs);
    // Restores the contact with id 12, renamed above.
    QVERIFY(ActionQueueTesting::onFacade([](Interactor::Interactor &facade) {
        facade.contactsModel().updateContact(workplace(u"12"_s, u"Bob"_s, QString(), {u"+74950001212"_s}));
    }));
}

// A number nobody had gets its contact once one is added for it, and loses
// it when the contact is removed: single additions and removals are heard.
void tst_ContactInfoRequester::contactAddedAndRemovedLaterIsFollowed()
{
    ContactInfoRequester requester;
    QSignalSpy found(&requester, &ContactInfoRequester::foundContactIdentityChanged);
    // No contact in the list or the book has this number, so the first answer finds nobody.
    requester.setIdentity(u"+74950004444"_s);
    QTRY_COMPARE_WITH_TIMEOUT(found.count(), 1, ActionQueueTesting::kTimeoutMs);
    QVERIFY(!requester.contact());

    QVERIFY(ActionQueueTesting::onFacade([](Interactor::Interactor &facade) {
        facade.contactsModel().add(workplace(u"14"_s, u"Dan"_s, QString(), {u"+74950004444"_s}),
                                   ContactsModel_ref::Undefined);
    }));
    // Adding a contact with that number brings a new lookup that finds it.
    QTRY_COMPARE_WITH_TIMEOUT(nameOf(requester.contact()), u"Dan"_s, ActionQueueTesting::kTimeoutMs);

    QVERIFY(ActionQueueTesting::onFacade([](Interactor::Interactor &facade) {
        facade.contactsModel().deleteContact(Identity(quint8(Kinds::Workplace), u"14"_s),
                                             ContactsModel_ref::Undefined);
    }));
    // Deleting it leads back to nobody, and no found identity is presented.
    QTRY_VERIFY_WITH_TIMEOUT(!requester.contact(), ActionQueueTesting::kTimeoutMs);
    QVERIFY(!requester.foundContactIdentityPresented());
}

void tst_ContactInfoRequester::pictureOfAContactNoLongerShownChangesNothing()
{
    ContactInfoRequester requester;
    // Only the thumb is asked for, so the check is about that flag alone.
    requester.setRequestPolicy(ContactInfoRequester::RequestThumbReady);
    requester.setIdentity(QVariant::fromValue(kAnn));
    QTRY_VERIFY_WITH_TIMEOUT(requester.foundContactIdentityPresented(), ActionQueueTesting::kTimeoutMs);
    QVERIFY(!requester.thumbReady());
    // QPointer so the check below sees whether the old contact copy was already deleted.
    const QPointer<QObject> ann = requester.contact();

    // Bob is asked for; Ann's picture comes in before his answer.
    requester.setIdentity(QVariant::fromValue(kBob));
    QVERIFY(ann);
    // Emits the old contact's thumb signal by name, as if its picture arrived; the requester is
    // now waiting for kBob and must not take it as its own.
    QVERIFY(QMetaObject::invokeMethod(ann.data(), "thumbPresentedChanged", Q_ARG(bool, true)));
    QVERIFY(!requester.thumbReady());
    QVERIFY(answered());
    QCOMPARE(requester.foundContactIdentity(), kBob);
    // Still false after kBob's answer: the late signal from the old contact changed nothing.
    QVERIFY(!requester.thumbReady());
}

void tst_ContactInfoRequester::replacedCallsModelsAreFreed()
{
    // CallsRequester supplies the calls model from this test, with eight rows.
    CallsRequester requester;
    requester.setRequestPolicy(ContactInfoRequester::RequestCallsModel
                               | ContactInfoRequester::RequestSmallCallsModel);
    requester.setIdentity(QVariant::fromValue(kAnn));
    QTRY_VERIFY_WITH_TIMEOUT(requester.callsModel() && requester.smallCallsModel(),
                             ActionQueueTesting::kTimeoutMs);
    // Both calls properties came from one request with kAnn's key.
    QCOMPARE(requester.asked, QVariantList({QVariant::fromValue(kAnn)}));
    QCOMPARE(rowsOf(requester.callsModel()), 8);
    // The small model has exactly kSmallCallsRows rows.
    QCOMPARE(rowsOf(requester.smallCallsModel()), int(ContactInfoRequester::kSmallCallsRows));
    // Read, as QML does: it goes all the same once replaced.
    const QPointer<QObject> annCalls = requester.callsModel();
    const QPointer<QObject> annFirstCalls = requester.smallCallsModel();

    // A number of nobody still asks for calls, with the text as key.
    requester.setIdentity(u"+79990000000"_s);
    QTRY_COMPARE_WITH_TIMEOUT(requester.asked.size(), 2, ActionQueueTesting::kTimeoutMs);
    QCOMPARE(requester.asked.last(), QVariant(u"+79990000000"_s));
    QTRY_VERIFY_WITH_TIMEOUT(requester.callsModel() != annCalls, ActionQueueTesting::kTimeoutMs);
    // Both of kAnn's models are deleted after the replacement, even though they were read out.
    QTRY_VERIFY(!annCalls);
    QTRY_VERIFY(!annFirstCalls);
    QCOMPARE(requester.callsModel()->parent(), &requester);
    // The search is recursive, so no replaced calls model remains anywhere under the requester.
    QCOMPARE(requester.findChildren<QStandardItemModel *>().size(), 1);
}

// The list of requesters a form addresses: a row per requester, named once
// its contact is found, and grown only when the owner says so.
void tst_ContactInfoRequester::appealListNamesTheFoundContacts()
{
    // The model reads this map; anything inserted into it shows only after update().
    AppealModel::Requesters requesters;
    AppealModel model(requesters);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    // An index past the end gives no data.
    QVERIFY(!model.data(model.index(0)).isValid());

    auto ann = QSharedPointer<ContactInfoRequester>::create();
    ann->setIdentity(QVariant::fromValue(kAnn));
    requesters.insert(u"ann"_s, ann);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // update() resets the whole model once rather than inserting rows.
    model.update();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 1);
    const QModelIndex row = model.index(0);
    QCOMPARE(row.data(AppealModel::IdRole).value<Identity>(), kAnn);
    // No name for a role the model does not have.
    QVERIFY(!model.data(row, 0).isValid());
    // The name arrives with the requester's answer, so it is polled.
    QTRY_COMPARE_WITH_TIMEOUT(row.data(AppealModel::NameRole).toString(), u"Ann"_s,
                              ActionQueueTesting::kTimeoutMs);

    auto nobody = QSharedPointer<ContactInfoRequester>::create();
    nobody->setIdentity(QVariant::fromValue(Identity(quint8(Kinds::Workplace), u"404"_s)));
    requesters.insert(u"nobody"_s, nobody);
    model.update();
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(answered());
    // The rows follow the map's order, so the unfound requester's row is worked out from the first
    // row's id.
    const int nobodyRow = model.index(0).data(AppealModel::IdRole).value<Identity>() == kAnn ? 1 : 0;
    // A requester that found nobody gives no name at all, not an empty text.
    QVERIFY(!model.index(nobodyRow).data(AppealModel::NameRole).isValid());
    QCOMPARE(model.roleNames().value(AppealModel::NameRole), QByteArray("roleName"));
    QCOMPARE(model.roleNames().value(AppealModel::IdRole), QByteArray("roleId"));
}

QTEST_GUILESS_MAIN(tst_ContactInfoRequester)
#include "tst_contactinforequester.moc"
