// The address book's list on the contacts screen, paged and filtered through
// the address-book actions on the worker thread, over the in-memory book.
#include "../interactor/actionqueuetesting.h"
#include "contactbase.h"
#include "contactfactory.h"
#include "interactor.h"
#include "memoryaddressbook.h"
#include "platformcontactsmodel.h"
#include "platformcontactsstorage.h"
#include "testenvironment.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Model::Contacts::ContactConstPtr_t;
using Model::Contacts::ContactPtr_t;

namespace {

// An entry gets a phone only when a number is given. Entries without one never appear as rows, as
// the paging test shows for p0.
Platform::AddressBookEntry person(int n, const QString &first, const QString &last, const QString &number)
{
    Platform::AddressBookEntry entry;
    entry.id = u"p"_s + QString::number(n);
    entry.firstName = first;
    entry.lastName = last;
    if (!number.isEmpty())
        entry.phones = {{number, u"mobile"_s}};
    return entry;
}

// Builds a Regular contact directly, so contactMatchesFilter can be tested without the address
// book.
ContactConstPtr_t record(const QString &name, const QString &surname, const QStringList &numbers)
{
    const ContactPtr_t contact = Model::Contacts::Factory::create(Model::Contacts::Kinds::Regular);
    contact->setName(name);
    contact->setSurname(surname);
    for (const QString &number : numbers)
        contact->addNumber(PhoneNumber(number, QString(), QString(), 0));
    return contact;
}

// Lists the ContactIdRole of each row in row order.
QStringList idsOf(const QAbstractItemModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.index(row, 0).data(PlatformContactsModel::ContactIdRole).toString());
    return ids;
}

// Waits until the model has no load in flight and every answer arrived.
bool settled(PlatformContactsModel &model)
{
    // busy() is checked again after draining, because a drained answer can start another load,
    // such as a newer filter.
    return QTest::qWaitFor(
        [&model] { return !model.busy() && ActionQueueTesting::drainQueue() && !model.busy(); },
        ActionQueueTesting::kTimeoutMs);
}

} // namespace

class tst_PlatformContactsModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void filterMatching_data();
    void filterMatching();
    void pagesOfContactsWithNumbers();
    void sameFilterReloadsOnce();
    void matchesBeyondTheFirstPageReplaceTheRows();
    void followsTheAddressBook();
    void aViewFetchingEveryPage();

private:
    // The same book is handed to every caller of the factory, so inserts made during a test reach
    // the model.
    QSharedPointer<Platform::MemoryAddressBook> m_book;
};

void tst_PlatformContactsModel::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    m_book = QSharedPointer<Platform::MemoryAddressBook>::create();
    // n % 5 is zero for n = 0, 5 … 45, so 10 persons have no number and 40 do. For n = 1 the
    // number is +79160001001.
    Platform::setAddressBookFactory([book = m_book] { return book; });
    // 50 persons, every fifth without a number, then Zed.
    for (int n = 0; n < 50; ++n)
        m_book->insert(
            person(n, u"Person"_s, QString::number(n), n % 5 ? u"+7916000%1"_s.arg(1000 + n) : QString()));
    m_book->insert(person(50, u"Zed"_s, u"Apple Sky"_s, u"+7 495 123-45-67"_s));
}

// The cache is reset on the worker thread through the facade.
void tst_PlatformContactsModel::init()
{
    // Each test starts from the first page of the whole book.
    QVERIFY(ActionQueueTesting::onFacade(
        [](Interactor::Interactor &facade) { facade.contactsStorage().resetCache(true); }));
}

void tst_PlatformContactsModel::cleanupTestCase()
{
    // Stops the worker thread only if an owner was ever created, allowing up to 10 seconds.
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
    // An empty factory unhooks the in-memory book.
    Platform::setAddressBookFactory({});
}

void tst_PlatformContactsModel::filterMatching_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<bool>("matches");
    // The stored number has no plus, so the filter is compared as digits only.
    const QStringList stored {u"79161234567"_s};
    QTest::newRow("no filter") << QString() << stored << true;
    QTest::newRow("blanks only") << u"   "_s << stored << true;
    QTest::newRow("no number") << QString() << QStringList() << false;
    // The plus, blanks, dash and brackets are dropped, leaving "79161234", the start of the stored
    // digits.
    QTest::newRow("digits with plus, blanks, dash, brackets") << u"+7 (916) 123-4"_s << stored << true;
    QTest::newRow("digits anywhere in the number") << u"2345"_s << stored << true;
    QTest::newRow("other digits") << u"+7 (916) 999"_s << stored << false;
    // A leading 8 is read as 7, so "8916123" matches as "7916123".
    QTest::newRow("trunk 8 typed solid") << u"8916123"_s << stored << true;
    QTest::newRow("trunk 8 typed spaced") << u"8 916 123"_s << stored << true;
    // "8495" becomes "7495", which the stored number does not contain.
    QTest::newRow("trunk 8, another number") << u"8495"_s << stored << false;
    // Each word must begin one of the terms "Zed", "Apple" or "Sky": "app" begins Apple and "sk"
    // begins Sky.
    QTest::newRow("two words beginning two terms") << u"app sk"_s << stored << true;
    QTest::newRow("words in any case") << u"APP zeD"_s << stored << true;
    QTest::newRow("a word beginning no term") << u"app pie"_s << stored << false;
    // "ple" lies inside "Apple" but begins no term, so nothing matches.
    QTest::newRow("a word in the middle of a term") << u"ple"_s << stored << false;
}

void tst_PlatformContactsModel::filterMatching()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, numbers);
    QFETCH(bool, matches);
    PlatformContactsModel model;
    model.setFilterString(filter);
    QCOMPARE(model.contactMatchesFilter(record(u"Zed"_s, u"Apple Sky"_s, numbers)), matches);
    // Waits out the load started by this model before it goes out of scope.
    QVERIFY(settled(model));
}

void tst_PlatformContactsModel::pagesOfContactsWithNumbers()
{
    PlatformContactsModel model;
    QSignalSpy busy(&model, &PlatformContactsModel::busyChanged);
    QVERIFY(settled(model));
    QCOMPARE(model.rowCount(), PlatformContactsModel::kPageSize);
    QVERIFY(model.morePagesExpected());
    // p0 has no number, so it is left out.
    QVERIFY(!idsOf(model).contains(u"p0"_s)); // no number

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.fetchMore(QModelIndex());
    // A second fetch while one is in flight is dropped, so only one rowsInserted follows.
    model.fetchMore(QModelIndex()); // one request at a time
    QVERIFY(settled(model));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.rowCount(), 40);
    model.fetchMore(QModelIndex());
    QVERIFY(settled(model));
    // All 40 persons with numbers plus Zed give 41 rows, and no more pages are expected.
    QCOMPARE(model.rowCount(), 41); // 40 persons with numbers and Zed
    QVERIFY(!model.morePagesExpected());
    QVERIFY(!busy.isEmpty());

    const int zed = int(idsOf(model).indexOf(u"p50"_s));
    const QModelIndex row = model.index(zed, 0);
    QCOMPARE(row.data(PlatformContactsModel::IndexRole).toInt(), zed);
    QCOMPARE(row.data(PlatformContactsModel::ContactNameRole).toString(), u"Zed Apple Sky"_s);
    // Only the digits are kept: "+7 495 123-45-67" becomes "74951234567".
    QCOMPARE(row.data(PlatformContactsModel::ContactNumberRole).toString(), u"74951234567"_s);
    QCOMPARE(row.data(PlatformContactsModel::ContactIdentityRole).value<Model::Contacts::Identity>(),
             Model::Contacts::Identity(quint8(Model::Contacts::Kinds::Regular), u"p50"_s));
    QCOMPARE(row.data(PlatformContactsModel::ContactThumbReadyRole).toBool(), false);
    QVERIFY(!row.data(Qt::DisplayRole).isValid());
    QCOMPARE(model.roleNames().value(PlatformContactsModel::ContactThumbReadyRole),
             QByteArray("contact_thumbready"));
}

void tst_PlatformContactsModel::sameFilterReloadsOnce()
{
    PlatformContactsModel model;
    QVERIFY(settled(model));
    QSignalSpy same(&model, &PlatformContactsModel::sameFilterString);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setFilterString(u"zed"_s);
    // The repeated identical filter is reported through sameFilterString exactly once.
    model.setFilterString(u"zed"_s);
    QVERIFY(settled(model));
    QCOMPARE(same.count(), 1);
    // Only Zed matches, beyond the first page: the pending reset, then Zed.
    QCOMPARE(idsOf(model), QStringList({u"p50"_s}));
    const qsizetype resets = reset.count();
    // Trimming makes it the same filter, but because the text differs there is no sameFilterString
    // and another reset still comes. The stored filter is the trimmed text.
    model.setFilterString(u" zed "_s); // trimmed to the same filter, but another text
    QVERIFY(settled(model));
    QCOMPARE(same.count(), 1);
    QVERIFY(reset.count() > resets);
    QCOMPARE(model.filterString(), u"zed"_s);
}

void tst_PlatformContactsModel::matchesBeyondTheFirstPageReplaceTheRows()
{
    PlatformContactsModel model;
    QVERIFY(settled(model));
    QCOMPARE(model.rowCount(), PlatformContactsModel::kPageSize);
    QList<int> rowCounts;
    // Records the row count after each reset and each insertion, so the order of the two is
    // visible.
    connect(&model, &QAbstractItemModel::modelReset, this, [&] { rowCounts.append(model.rowCount()); });
    connect(&model, &QAbstractItemModel::rowsInserted, this, [&] { rowCounts.append(model.rowCount()); });
    // None of the loaded persons: the rows stay until Zed's page comes.
    model.setFilterString(u"apple"_s);
    QVERIFY(settled(model));
    // First a reset to 0 rows, then Zed's row inserted: 1.
    QCOMPARE(rowCounts, QList<int>({0, 1}));
    QCOMPARE(idsOf(model), QStringList({u"p50"_s}));
    QVERIFY(!model.morePagesExpected());

    // Typed on before the answers came: only the newest filter shows.
    model.setFilterString(u"person 4"_s);
    model.setFilterString(u"person 1"_s);
    QVERIFY(settled(model));
    // "person 1" matches surnames that begin with 1, which leaves p1 and p11 to p19 minus p15,
    // since p15 has no number.
    for (const QString &id : idsOf(model))
        QVERIFY2(id == u"p1"_s || id.startsWith(u"p1"_s), qPrintable(id));
}

void tst_PlatformContactsModel::followsTheAddressBook()
{
    PlatformContactsModel model;
    // No entry matches "yan", so the model is empty before the book changes.
    model.setFilterString(u"yan"_s);
    QVERIFY(settled(model));
    QCOMPARE(model.rowCount(), 0);
    // Something cached, so the change is announced as a reset of the cache.
    QVERIFY(ActionQueueTesting::onFacade([](Interactor::Interactor &facade) {
        // Looking up p1's number puts something in the cache.
        facade.contactsStorage().getModelContactByNumber(u"+79160001001"_s, true);
    }));
    m_book->insert(person(60, u"Yana"_s, u"New"_s, u"+79160009999"_s));
    // The new entry shows up without any call on the model.
    QTRY_COMPARE_WITH_TIMEOUT(idsOf(model), QStringList({u"p60"_s}), ActionQueueTesting::kTimeoutMs);
    // Removing the entry leaves the book's original 51 entries for the tests that follow.
    m_book->remove(u"p60"_s);
}

// The model tester asks for pages itself, as a view scrolled to the end does.
void tst_PlatformContactsModel::aViewFetchingEveryPage()
{
    PlatformContactsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Fetches at most 10 times, while a load is running or more pages are expected.
    for (int page = 0; page < 10 && (model.busy() || model.morePagesExpected()); ++page) {
        QVERIFY(settled(model));
        model.fetchMore(QModelIndex());
    }
    QVERIFY(settled(model));
    QVERIFY(!model.morePagesExpected());
    QCOMPARE(model.rowCount(), 41);
    const QStringList ids = idsOf(model);
    // All 41 ids are distinct, so no page was added twice.
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), 41);
}

QTEST_GUILESS_MAIN(tst_PlatformContactsModel)
#include "tst_platformcontactsmodel.moc"
