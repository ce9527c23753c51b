// The address-book actions through the real queue and worker thread, against
// the in-memory address book behind the facade's cache.
#include "../interactor/actionqueuetesting.h"
#include "contactbase.h"
#include "contactsstoragecacheresetedobserver.h"
#include "enumeratebyname.h"
#include "fetchcontacts.h"
#include "findcontactbynumber.h"
#include "findcontactsbyname.h"
#include "getloadedcontacts.h"
#include "getloadedcontactswithfilter.h"
#include "getmorecontacts.h"
#include "getmorecontactswithfilter.h"
#include "memoryaddressbook.h"
#include "testenvironment.h"

#include <QTest>

#include <memory>

using namespace Interactor::Action::Platform;
using namespace Qt::StringLiterals;
using Model::Contacts::ContactConstPtr_t;
using Model::Contacts::ContactConstPtrList_t;

namespace {

// Builds entry p<n>. Odd n gets the first name Odd and even n gets Even, and the last name is n
// itself. With a number, the phone is +7916000 followed by 1000 + n; for example, n = 2 gives
// +79160001002.
Platform::AddressBookEntry person(int n, bool withNumber)
{
    Platform::AddressBookEntry entry;
    entry.id = u"p"_s + QString::number(n);
    entry.firstName = n % 2 ? u"Odd"_s : u"Even"_s;
    entry.lastName = QString::number(n);
    if (withNumber)
        entry.phones = {{u"+7916000"_s + QString::number(1000 + n), u"mobile"_s}};
    return entry;
}

QStringList idsOf(const ContactConstPtrList_t &contacts)
{
    QStringList ids;
    for (const ContactConstPtr_t &contact : contacts)
        ids.append(contact->id());
    return ids;
}

// Queues the action and waits for its one answer, taken in this thread.
template<typename Action, typename... Args>
QList<QVariant> answerOf(Action *action, void (Action::*signal)(Args...))
{
    // The receiver lives in this thread, so the lambda runs here even though the action runs on
    // the worker thread. Each argument is stored through QVariant::fromValue. An answer that
    // misses kTimeoutMs gives an empty list, which callers check by its size.
    QObject receiver;
    QList<QVariant> answer;
    bool answered = false;
    QObject::connect(action, signal, &receiver, [&answer, &answered](Args... args) {
        answer = {QVariant::fromValue(args)...};
        answered = true;
    });
    ActionQueueTesting::owner()->inqueueAction(action);
    if (!QTest::qWaitFor([&answered] { return answered; }, ActionQueueTesting::kTimeoutMs))
        return {};
    return answer;
}

// The page answer of one of the loading actions.
template<typename Action> std::pair<QStringList, bool> pageOf(Action *action)
{
    const QList<QVariant> answer = answerOf(action, &Action::contactsLoaded);
    // A missing or malformed answer becomes a marker id list, so the comparisons fail with a
    // readable value instead of a silent empty page.
    if (answer.size() != 2)
        return {{u"<no answer>"_s}, false};
    return {idsOf(answer.at(0).value<ContactConstPtrList_t>()), answer.at(1).toBool()};
}

// Accepts contacts whose name is Odd, which person() gives to every odd n.
ContactPredicate odd()
{
    return [](const ContactConstPtr_t &contact) {
        return contact->name() == u"Odd"_s;
    };
}

} // namespace

class tst_AddressBookActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void findsByNumberInAnyWriting_data();
    void findsByNumberInAnyWriting();
    void findsByName();
    void enumeratesAndFetchesPages();
    void pagesOfTheWholeBook();
    void filteredPages();
    void cacheResetReachesSubscribersWhileTheyLive();

private:
    QSharedPointer<Platform::MemoryAddressBook> m_book;
};

void tst_AddressBookActions::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    // The book holds p0 to p29, and those with n divisible by 5 get no phone. The factory hands
    // out this same shared book, so later inserts reach the code under test.
    m_book = QSharedPointer<Platform::MemoryAddressBook>::create();
    // Persons 0 to 29; every fifth has no number.
    for (int n = 0; n < 30; ++n)
        m_book->insert(person(n, n % 5 != 0));
    Platform::setAddressBookFactory([book = m_book] { return book; });
}

void tst_AddressBookActions::cleanupTestCase()
{
    // The worker thread is stopped only if the owner was ever created. The factory is cleared so
    // that no later test receives this book.
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
    Platform::setAddressBookFactory({});
}

void tst_AddressBookActions::findsByNumberInAnyWriting_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("foundId");
    QTest::newRow("as stored") << u"+79160001001"_s << u"p1"_s;
    // Spaces, brackets, dashes and the tail after the comma must not stop the match with p2's
    // +79160001002.
    QTest::newRow("spaced, with a DTMF tail") << u"+7 (916) 000-10-02,12#"_s << u"p2"_s;
    // +79160001000 is the number p0 would get, but n = 0 gets no number, so nothing is found.
    QTest::newRow("a person without number") << u"+79160001000"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void tst_AddressBookActions::findsByNumberInAnyWriting()
{
    QFETCH(QString, number);
    QFETCH(QString, foundId);
    auto *action = new IA_FindContactByNumber(number);
    QObject receiver;
    QStringList answers;
    connect(action, &IA_FindContactByNumber::contactFound, &receiver,
            [&answers](const ContactConstPtr_t &contact) { answers.append(contact->id()); });
    connect(action, &IA_FindContactByNumber::contactNotFound, &receiver,
            [&answers] { answers.append(u"not found"_s); });
    ActionQueueTesting::owner()->inqueueAction(action);
    // Exactly one of the two signals must fire, and answers records which one did.
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, ActionQueueTesting::kTimeoutMs);
    QCOMPARE(answers.first(), foundId.isEmpty() ? u"not found"_s : foundId);
}

void tst_AddressBookActions::findsByName()
{
    // The query "odd 1" must match case-insensitively across first and last name. It yields the
    // odd persons whose last name starts with 1; p15 has no number but is still found, so the name
    // search does not require one.
    const QList<QVariant> answer =
        answerOf(new IA_FindContactsByName(u"odd 1"_s), &IA_FindContactsByName::searchCompleted);
    QCOMPARE(answer.size(), 1);
    QStringList ids = idsOf(answer.first().value<ContactConstPtrList_t>());
    ids.sort();
    QCOMPARE(ids, QStringList({u"p1"_s, u"p11"_s, u"p13"_s, u"p15"_s, u"p17"_s, u"p19"_s}));
}

void tst_AddressBookActions::enumeratesAndFetchesPages()
{
    const QList<QVariant> answer =
        answerOf(new IA_EnumerateByName(u"even"_s), &IA_EnumerateByName::searchCompleted);
    QCOMPARE(answer.size(), 1);
    const auto enumerator = answer.first().value<Platform::ContactEnumeratorPtr>();
    QVERIFY(enumerator);

    // The even persons: 15, of which 0, 10 and 20 have no number.
    QStringList fetched;
    bool canFetchMore = true;
    // Pages of 5 are fetched until canFetchMore turns false, capped at 10 pages so a broken
    // enumerator cannot loop forever. Only the last page may be short.
    for (int page = 0; page < 10 && canFetchMore; ++page) {
        const QList<QVariant> result =
            answerOf(new IA_FetchContacts(enumerator, 5), &IA_FetchContacts::fetchCompleted);
        QCOMPARE(result.size(), 2);
        const QStringList ids = idsOf(result.at(0).value<ContactConstPtrList_t>());
        canFetchMore = result.at(1).toBool();
        QVERIFY(ids.size() == 5 || !canFetchMore);
        fetched += ids;
    }
    QVERIFY(!canFetchMore);
    QCOMPARE(fetched.size(), 12);
    QVERIFY(!fetched.contains(u"p10"_s));

    // A fetch of zero returns no contacts yet still reports that more can be fetched.
    const QList<QVariant> none =
        answerOf(new IA_FetchContacts(enumerator, 0), &IA_FetchContacts::fetchCompleted);
    QCOMPARE(none.at(0).value<ContactConstPtrList_t>().size(), 0);
    QCOMPARE(none.at(1).toBool(), true);
}

void tst_AddressBookActions::pagesOfTheWholeBook()
{
    // 24 persons have numbers.
    const auto first = pageOf(new IA_GetLoadedContacts(10));
    QCOMPARE(first.first.size(), 10);
    QVERIFY(first.second);
    // IA_GetLoadedContacts starts again from the beginning, so a second call repeats the first
    // page. IA_GetMoreContacts continues with 10, then 4 still flagged true, and only the
    // following empty page reports false.
    QCOMPARE(pageOf(new IA_GetLoadedContacts(10)).first, first.first);
    QCOMPARE(pageOf(new IA_GetMoreContacts(10)).first.size(), 10);
    const auto last = pageOf(new IA_GetMoreContacts(10));
    QCOMPARE(last.first.size(), 4);
    QVERIFY(last.second);
    const auto end = pageOf(new IA_GetMoreContacts(10));
    QVERIFY(end.first.isEmpty());
    QVERIFY(!end.second);
    // The cache is reset on the facade so the next test pages from the beginning again.
    QVERIFY(ActionQueueTesting::onFacade(
        [](Interactor::Interactor &facade) { facade.contactsStorage().resetCache(true); }));
}

void tst_AddressBookActions::filteredPages()
{
    // Nothing accepted among what is loaded, but there is more to come.
    const auto nothing =
        pageOf(new IA_GetLoadedContactsWithFilter([](const ContactConstPtr_t &) { return false; }, 4));
    QVERIFY(nothing.first.isEmpty());
    QVERIFY(nothing.second);

    // After the loaded 1 to 4, pages of 4 are read until 4 odd persons are
    // found: 6 to 9, then 11 to 14 (5 and 10 have no number).
    const auto odds = pageOf(new IA_GetMoreContactsWithFilter(odd(), 4));
    QCOMPARE(odds.first, QStringList({u"p7"_s, u"p9"_s, u"p11"_s, u"p13"_s}));
    QVERIFY(odds.second);
    // The rest to the end: 17, 19, 21, 23, 27 and 29.
    const auto rest = pageOf(new IA_GetMoreContactsWithFilter(odd(), 100));
    QCOMPARE(rest.first, QStringList({u"p17"_s, u"p19"_s, u"p21"_s, u"p23"_s, u"p27"_s, u"p29"_s}));
    QVERIFY(!rest.second);
    // Asking for zero once the end is reached gives an empty page and false.
    const auto zero = pageOf(new IA_GetMoreContactsWithFilter(odd(), 0));
    QVERIFY(zero.first.isEmpty());
    QVERIFY(!zero.second);
    QVERIFY(ActionQueueTesting::onFacade(
        [](Interactor::Interactor &facade) { facade.contactsStorage().resetCache(true); }));
}

void tst_AddressBookActions::cacheResetReachesSubscribersWhileTheyLive()
{
    auto context = std::make_unique<QObject>();
    int resets = 0;
    QThread *calledIn = nullptr;
    // The observer is tied to context. The callback records its thread so the test can check that
    // it runs in this thread.
    ActionQueueTesting::owner()->inqueueAction(new IA_ContactsStorageCacheResetedObserver(context.get(), [&] {
        ++resets;
        calledIn = QThread::currentThread();
    }));
    QVERIFY(ActionQueueTesting::drainQueue());
    QCOMPARE(resets, 0); // nothing at once

    // Something cached, then the book changes.
    QVERIFY(!answerOf(new IA_FindContactByNumber(u"+79160001001"_s), &IA_FindContactByNumber::contactFound)
                 .isEmpty());
    // Inserting into the shared book after a lookup has been cached must lead to exactly one reset
    // callback.
    m_book->insert(person(40, true));
    QTRY_COMPARE_WITH_TIMEOUT(resets, 1, ActionQueueTesting::kTimeoutMs);
    QCOMPARE(calledIn, QThread::currentThread());

    // Once context is destroyed, a later cache reset on the facade must not reach the callback, so
    // resets stays at 1.
    context.reset();
    QVERIFY(!answerOf(new IA_FindContactByNumber(u"+79160001001"_s), &IA_FindContactByNumber::contactFound)
                 .isEmpty());
    QVERIFY(ActionQueueTesting::onFacade(
        [](Interactor::Interactor &facade) { facade.contactsStorage().resetCache(false); }));
    QVERIFY(ActionQueueTesting::drainQueue());
    QCOMPARE(resets, 1);
}

QTEST_GUILESS_MAIN(tst_AddressBookActions)
#include "tst_addressbookactions.moc"
