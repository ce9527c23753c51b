// The filters of the company contact list, searched with a table of texts
// against a fixture company, the selection proxy, and a search proxy kept
// while a worker thread changes the list.
#include "contactfixtures.h"
#include "contactsbykindmodel.h"
#include "contactsfilteredbyidentitiesmodel.h"
#include "contactsmodel_ref.h"
#include "contactsmodel_ref_union.h"
#include "kovcontactsmodel.h"
#include "kovselectedmodel.h"
#include "privatecontactsmodel.h"
#include "readytousekovcontactsmodel.h"
#include "threadedmodeltesting.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <memory>

using namespace ContactFixtures;
using namespace Qt::StringLiterals;
using Model::Contacts::ContactPtr_t;
using Model::Contacts::ContactPtrList_t;
using Model::Contacts::Identity;
using Model::Contacts::Kinds;

namespace {

// Builds one fixture company in initTestCase, a union of a workplaces model and a service-contacts
// model each fed by a TestLoader, and puts each filter proxy over it, comparing the identities
// shown. The tables pair search texts with the ids shown, so they record what each filter searches
// and how: word beginnings, text anywhere, numbers in other writings. selection checks the order
// roles and dataChanged ranges of KovSelectedModel. The last test fills its own company, which a
// timer reloads while a worker thread adds, updates and deletes colleagues, then checks the search
// against a match computed from the final list.
constexpr int kIdentityRole = ContactsModel_ref::ContactIdentityRole;

// The fixture company as one list: service contacts first, then the
// colleagues sorted by full name (101, 102, 105, 106, 107, 108, 103, 104).
struct Company
{
    // The union starts with the workplaces and gets the services added, yet shows the services
    // first, as initTestCase checks.
    Company()
        : workplacesLoader(new TestLoader)
        , servicesLoader(new TestLoader)
        , workplaces(new ContactsModel_ref(workplacesLoader, ContactsModel_ref::Workplaces))
        , services(new ContactsModel_ref(servicesLoader, ContactsModel_ref::ServiceContacts))
        , list(workplaces)
    {
        list.addContactsModel(services);
    }

    // The spies exist before anything is delivered, so no reload signal is missed; false if both
    // models haven't reloaded within five seconds.
    bool fill()
    {
        QSignalSpy workplacesIn(workplaces, &ContactsModel_ref::contactsReloaded);
        QSignalSpy servicesIn(services, &ContactsModel_ref::contactsReloaded);
        workplacesLoader->deliver(fixtureWorkplaces());
        servicesLoader->deliver(fixtureServices());
        return QTest::qWaitFor([&] { return !workplacesIn.isEmpty() && !servicesIn.isEmpty(); }, 5000);
    }

    TestLoader *workplacesLoader;
    TestLoader *servicesLoader;
    ContactsModel_ref *workplaces;
    ContactsModel_ref *services;
    ContactsModel_ref_union list;
};

// The colleagues in shown order: sorted by full name, so the two Cyrillic names 103 and 104 come
// last.
const QStringList kAllColleagues {u"101"_s, u"102"_s, u"105"_s, u"106"_s,
                                  u"107"_s, u"108"_s, u"103"_s, u"104"_s};

} // namespace

class tst_ContactFilters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void searchColleagues_data();
    void searchColleagues();
    void searchWordsOfTheConstructionText();
    void visibleColleaguesByKind_data();
    void visibleColleaguesByKind();
    void colleaguesAmongIdentities();
    void readyToUseColleagues_data();
    void readyToUseColleagues();
    void privateContacts_data();
    void privateContacts();
    void selection();
    void searchKeptWhileAWorkerChangesTheList();

private:
    // Shared by every test but the last, and none of them changes the list.
    std::unique_ptr<Company> m_company;
};

void tst_ContactFilters::initTestCase()
{
    m_company = std::make_unique<Company>();
    QVERIFY(m_company->fill());
    // "1" and "2" are the service contacts.
    QCOMPARE(shownIds(m_company->list, kIdentityRole), QStringList({u"1"_s, u"2"_s}) + kAllColleagues);
}

void tst_ContactFilters::searchColleagues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    // An empty or blank text shows every colleague but no service row.
    QTest::newRow("empty text") << QString() << kAllColleagues;
    QTest::newRow("blanks only") << u"   "_s << kAllColleagues;
    QTest::newRow("Latin, beginning of a given or family name")
        << u"ann"_s << QStringList({u"101"_s, u"102"_s});
    QTest::newRow("Latin, two words, any case") << u"ANN  lee"_s << QStringList({u"101"_s});
    QTest::newRow("Latin, words in any order") << u"lee ann"_s << QStringList({u"101"_s});
    QTest::newRow("Cyrillic, lower case") << u"анна"_s << QStringList({u"103"_s});
    QTest::newRow("Cyrillic, mixed case, two words") << u"АННА смир"_s << QStringList({u"103"_s});
    QTest::newRow("Cyrillic given name") << u"иВаН"_s << QStringList({u"104"_s});
    QTest::newRow("Cyrillic position") << u"бух"_s << QStringList({u"103"_s});
    QTest::newRow("position and name") << u"manager sales anna"_s << QStringList({u"101"_s});
    QTest::newRow("apostrophe kept") << u"o'n"_s << QStringList({u"105"_s});
    QTest::newRow("a word matching nothing") << u"ann zzz"_s << QStringList();
    // Only word beginnings match: "nna" inside "Anna" shows nothing.
    QTest::newRow("middle of a word") << u"nna"_s << QStringList();
    QTest::newRow("number as stored") << u"+79161234567"_s << QStringList({u"101"_s});
    QTest::newRow("number without plus") << u"7916123"_s << QStringList({u"101"_s});
    // A trunk "8" is read as "+7", so "8 916 123" matches "+79161234567".
    QTest::newRow("number with trunk 8, spaced") << u"8 916 123"_s << QStringList({u"101"_s});
    QTest::newRow("number with brackets and dashes") << u"8 (916) 123-45"_s << QStringList({u"101"_s});
    QTest::newRow("stored with trunk 8, typed with +7") << u"+7 495 765"_s << QStringList({u"102"_s});
    QTest::newRow("stored spaced, typed solid") << u"+7812555"_s << QStringList({u"103"_s});
    QTest::newRow("international with 00") << u"0044 20 7946"_s << QStringList({u"105"_s});
    QTest::newRow("extension") << u"201"_s << QStringList({u"104"_s});
    // Numbers match from their start only.
    QTest::newRow("middle of a number") << u"1234567"_s << QStringList();
    QTest::newRow("service number is no colleague's") << u"0611"_s << QStringList();
}

void tst_ContactFilters::searchColleagues()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    KovContactsModel search(text);
    QAbstractItemModelTester tester(&search, QAbstractItemModelTester::FailureReportingMode::QtTest);
    search.setSourceModel(&m_company->list);
    QCOMPARE(shownIds(search, kIdentityRole), shown);
}

void tst_ContactFilters::searchWordsOfTheConstructionText()
{
    KovContactsModel search(u"  ann   lee "_s);
    // The construction text is split on blanks, however many.
    QCOMPARE(search.searchWords(), QStringList({u"ann"_s, u"lee"_s}));
    search.setSourceModel(&m_company->list);
    QCOMPARE(shownIds(search, kIdentityRole), QStringList({u"101"_s}));
    // A later text only says whether the search is empty.
    search.setSearchText(u"bob"_s);
    QCOMPARE(shownIds(search, kIdentityRole), QStringList({u"101"_s}));
    search.setSearchText(QString());
    QCOMPARE(shownIds(search, kIdentityRole), kAllColleagues);

    // Built with an empty text, the search stays empty whatever text comes later.
    KovContactsModel everyone {QString()};
    everyone.setSourceModel(&m_company->list);
    everyone.setSearchText(u"zzz"_s);
    QCOMPARE(shownIds(everyone, kIdentityRole), kAllColleagues);
}

void tst_ContactFilters::visibleColleaguesByKind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    // Neither the hidden colleague (106) nor the user's own workplace (107).
    QTest::newRow("empty text") << QString()
                                << QStringList({u"101"_s, u"102"_s, u"105"_s, u"108"_s, u"103"_s, u"104"_s});
    QTest::newRow("beginning of a word") << u"ann"_s << QStringList({u"101"_s, u"102"_s});
    // Here the whole text must begin one word, so a blank inside it never matches.
    QTest::newRow("a blank never matches a word") << u"ann lee"_s << QStringList();
    QTest::newRow("hidden by name") << u"hidden"_s << QStringList();
    QTest::newRow("number, spaced") << u"8 916 123"_s << QStringList({u"101"_s});
    QTest::newRow("Cyrillic family name") << u"ПЕТ"_s << QStringList({u"104"_s});
}

void tst_ContactFilters::visibleColleaguesByKind()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    ContactsByKindModelTemplate<Kinds::Workplace> colleagues(text);
    QAbstractItemModelTester tester(&colleagues, QAbstractItemModelTester::FailureReportingMode::QtTest);
    colleagues.setSourceModel(&m_company->list);
    QCOMPARE(shownIds(colleagues, kIdentityRole), shown);
    QCOMPARE(colleagues.kind(), Kinds::Workplace);
}

void tst_ContactFilters::colleaguesAmongIdentities()
{
    const auto colleague = [](const QString &id) {
        return Identity {quint8(Kinds::Workplace), id};
    };
    // Of the chosen identities, 106 is the hidden colleague and the last is a service contact;
    // both drop out.
    ContactsFilteredByIdentitiesModel chosen(Kinds::Workplace,
                                             {colleague(u"104"_s), colleague(u"101"_s), colleague(u"106"_s),
                                              Identity {quint8(Kinds::Service), u"1"_s}},
                                             QString());
    QAbstractItemModelTester tester(&chosen, QAbstractItemModelTester::FailureReportingMode::QtTest);
    chosen.setSourceModel(&m_company->list);
    // Shown in list order, not in the order the identities were given.
    QCOMPARE(shownIds(chosen, kIdentityRole), QStringList({u"101"_s, u"104"_s}));
    // "ив" begins the given name of 104.
    chosen.setSearchText(u"ив"_s);
    QCOMPARE(shownIds(chosen, kIdentityRole), QStringList({u"104"_s}));
}

void tst_ContactFilters::readyToUseColleagues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    // Not the colleague still being set up (108, at 40 percent).
    QTest::newRow("empty text") << QString()
                                << QStringList({u"101"_s, u"102"_s, u"105"_s, u"106"_s, u"107"_s, u"103"_s,
                                                u"104"_s});
    // Matched anywhere and in any case.
    QTest::newRow("anywhere in the text") << u"NNA"_s << QStringList({u"101"_s, u"102"_s});
    QTest::newRow("across words") << u"a lee"_s << QStringList({u"101"_s});
    QTest::newRow("Cyrillic inside a word") << u"мирн"_s << QStringList({u"103"_s});
    // Unlike the colleague search, a number matches in its middle here.
    QTest::newRow("middle of a number") << u"1234567"_s << QStringList({u"101"_s});
    QTest::newRow("being set up") << u"hire"_s << QStringList();
}

void tst_ContactFilters::readyToUseColleagues()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    ReadyToUseKovContactsModel ready(text);
    QAbstractItemModelTester tester(&ready, QAbstractItemModelTester::FailureReportingMode::QtTest);
    ready.setSourceModel(&m_company->list);
    QCOMPARE(shownIds(ready, kIdentityRole), shown);
}

void tst_ContactFilters::privateContacts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    // Only the service contacts are shown, never colleagues.
    QTest::newRow("empty text") << QString() << QStringList({u"1"_s, u"2"_s});
    QTest::newRow("beginning of a word") << u"CALL"_s << QStringList({u"2"_s});
    QTest::newRow("short number") << u"06"_s << QStringList({u"1"_s});
    QTest::newRow("number in another writing") << u"8 916"_s << QStringList({u"2"_s});
    QTest::newRow("colleague's name") << u"anna"_s << QStringList();
}

void tst_ContactFilters::privateContacts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    PrivateContactsModel personal(text);
    QAbstractItemModelTester tester(&personal, QAbstractItemModelTester::FailureReportingMode::QtTest);
    personal.setSourceModel(&m_company->list);
    QCOMPARE(shownIds(personal, kIdentityRole), shown);
}

void tst_ContactFilters::selection()
{
    KovSelectedModel selected;
    QAbstractItemModelTester tester(&selected, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(selected.roleNames().contains(KovSelectedModel::SelectedRole));
    selected.setSourceModel(&m_company->list);
    QCOMPARE(selected.roleNames().value(KovSelectedModel::SelectedOrderRole), QByteArray("selected_order"));
    QCOMPARE(selected.roleNames().value(kIdentityRole), QByteArray("contact_identity"));
    const auto order = [&selected](int row) {
        return selected.index(row, 0).data(KovSelectedModel::SelectedOrderRole).toLongLong();
    };
    // Row 4 is colleague 105; an unselected row has order -1.
    QCOMPARE(order(4), -1);
    QCOMPARE(selected.index(4, 0).data(KovSelectedModel::SelectedRole).toBool(), false);

    // Orders follow the order of selecting, not of rows: rows 4, 1 and 7 get 0, 1 and 2.
    selected.switchSelectionByIndex(4);
    selected.switchSelectionByIndex(1);
    selected.switchSelectionByIndex(7);
    QCOMPARE(order(4), 0);
    QCOMPARE(order(1), 1);
    QCOMPARE(order(7), 2);
    QCOMPARE(selected.selectedIndices(), QList<int>({4, 1, 7}));

    QSignalSpy changed(&selected, &QAbstractItemModel::dataChanged);
    // Unselecting row 1 moves row 7 from order 2 to 1, yet the one dataChanged covers row 1 alone.
    selected.switchSelectionByIndex(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 1);
    QCOMPARE(order(4), 0);
    QCOMPARE(order(7), 1);
    QCOMPARE(order(1), -1);
    // Other roles pass through.
    QCOMPARE(selected.index(4, 0).data(kIdentityRole), m_company->list.index(4).data(kIdentityRole));

    changed.clear();
    // One dataChanged from the first to the last selected row, 4 to 7; a second call with nothing
    // selected emits nothing.
    selected.unselectAll();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 4);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 7);
    QVERIFY(selected.selectedIndices().isEmpty());
    selected.unselectAll();
    QCOMPARE(changed.count(), 1);
}

void tst_ContactFilters::searchKeptWhileAWorkerChangesTheList()
{
    // A company of its own, so the shared one stays as the other tests expect it.
    Company company;
    QVERIFY(company.fill());
    KovContactsModel search(u"ann"_s);
    search.setSourceModel(&company.list);
    QAbstractItemModelTester tester(&search, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester listTester(&company.list,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);

    // The workplaces reload in this thread now and then, as the loader's
    // answers arrive, while the worker asks for single changes.
    int reloads = 0;
    QTimer reloader;
    // Four reloads, 5 ms apart, delivered in this thread.
    connect(&reloader, &QTimer::timeout, this, [&] {
        company.workplacesLoader->deliver(fixtureWorkplaces());
        if (++reloads == 4)
            reloader.stop();
    });
    reloader.start(5);
    // Rounds add ids 500 to 539, "Annika" on odd rounds and "Zed" on even, rename each to "Anton"
    // or, every third round, "Annette", and delete every fourth. Round 0 thus ends deleted, round
    // 3 stays as "Annette".
    WorkerThread writer([&] {
        for (int round = 0; round < 40; ++round) {
            const QString id = QString::number(500 + round);
            const ContactPtr_t added = workplace(id, round % 2 ? u"Annika"_s : u"Zed"_s);
            company.list.add(added, ContactsModel_ref::Workplaces);
            company.list.updateContact(workplace(id, round % 3 ? u"Anton"_s : u"Annette"_s));
            if (round % 4 == 0)
                company.list.deleteContact(added->identity(), ContactsModel_ref::Workplaces);
        }
    });
    // Waiting in an event loop lets the timer fire and this thread's work on the list run
    // meanwhile.
    QVERIFY(writer.waitInEventLoop(60000));
    QTRY_COMPARE_WITH_TIMEOUT(reloads, 4, 10000);
    QThreadPool::globalInstance()->waitForDone(10000);
    // A fixed wait: proves that no late answer of the finished sorts changes the list checked below.
    QTest::qWait(50);

    // The expected rows come from the list itself: workplaces whose given or family name begins
    // with "ann" in any case, in list order, since the reloads and the worker leave no fixed final
    // set.
    QStringList expected;
    for (int row = 0; row < company.list.rowCount(); ++row) {
        const ContactPtr_t contact = company.list.contact(row);
        const bool matches = contact->kind() == Kinds::Workplace
            && (contact->name().startsWith(u"ann"_s, Qt::CaseInsensitive)
                || contact->surname().startsWith(u"ann"_s, Qt::CaseInsensitive));
        if (matches)
            expected.append(contact->id());
    }
    QCOMPARE(shownIds(search, kIdentityRole), expected);
}

QTEST_GUILESS_MAIN(tst_ContactFilters)
#include "tst_contactfilters.moc"
