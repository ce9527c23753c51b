// The contacts tab's view model over the real queue, the facade's company
// list (the fixture company) and the operator stand-in: the debounced
// search, calls that carry their own numbers and refuse the user's own, and
// an administrator's reload and removal of workplaces.
#include "cleanworkplace.h"
#include "contactsscreentesting.h"
#include "contactsviewmodel.h"
#include "kovworkplacesreload.h"
#include "makecall.h"
#include "manualtimer.h"
#include "testenvironment.h"
#include "wireframedtmf.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

using namespace ContactsScreenTesting;
using Model::Contacts::Identity;
using Model::Contacts::Kinds;
using ViewModel::Contacts;

namespace {

// One wait bound for every spy wait and QTRY comparison in this file, taken from the fixture
// company.
constexpr int kTimeoutMs = Company::kTimeoutMs;
// The exact error text every refused call to an own number must carry.
const QString kSelfCall = u"You are trying to call yourself. This operation can not be performed."_s;

// The identity role is looked up by its name; a missing name gives role 0, and an object that is
// no item model gives an empty list.
QStringList shownIds(QObject *model)
{
    auto *items = qobject_cast<QAbstractItemModel *>(model);
    if (!items)
        return {};
    const int identityRole = items->roleNames().key(QByteArrayLiteral("contact_identity"));
    return ContactFixtures::shownIds(*items, identityRole);
}

// True only for a make-call action; the taps below answer false for those and count them.
bool isCall(Interactor::Action::Base *action)
{
    return qobject_cast<Interactor::Action::IA_MakeCall *>(action) != nullptr;
}

} // namespace

class tst_ContactsViewModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void firstListAndRights();
    void typingIsSearchedOnceAfterThePause();
    void searchFindsByWordStartsAndNumbers_data();
    void searchFindsByWordStartsAndNumbers();
    void ownNumbersAreRefused_data();
    void ownNumbersAreRefused();
    void quickCallsEachDialTheirOwnNumber();
    void contactIsCalledOnItsFirstNumber();
    void removal_data();
    void removal();
    void reloadIsAskedForOnceUntilTheLoaderEnds();

private:
    // A view model whose first list has arrived.
    // The view model with its first lists made; its search pauses are the
    // test's to end.
    std::unique_ptr<Contacts> makeViewModel();

    // Passed to each view model as its search timer: pauses() records every interval asked for,
    // waiting() counts those not yet ended, and runNext ends one.
    ManualTimer m_searchPauses;

    // The fixture company, started once and shared by every test; removal sets its cleanWorkplaces
    // answer per row.
    Company m_company;
};

void tst_ContactsViewModel::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(u"zel.database.debug=false"_s);
    QVERIFY2(m_company.start(), qPrintable(m_company.standIn.errorText()));
}

void tst_ContactsViewModel::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
    DatabaseThreadService::release();
}

// The timer is replaced first so pause counts start at zero for each view model.
std::unique_ptr<Contacts> tst_ContactsViewModel::makeViewModel()
{
    m_searchPauses = ManualTimer();
    auto viewModel = std::make_unique<Contacts>(nullptr, m_searchPauses.timer());
    // The spy exists before the pauses are ended, so the first kovModelChanged cannot be missed; a
    // timeout returns null, which each caller checks with QVERIFY.
    QSignalSpy firstModel(viewModel.get(), &Contacts::kovModelChanged);
    // The company's and the address book's first, empty searches.
    while (m_searchPauses.runNext()) { }
    if (!firstModel.wait(kTimeoutMs))
        return {};
    return viewModel;
}

// Uses the default constructor with its own timer; kovModel is null until one kovModelChanged
// delivers the list, and the ids are sorted because only membership is checked here.
void tst_ContactsViewModel::firstListAndRights()
{
    auto viewModel = std::make_unique<Contacts>();
    QSignalSpy models(viewModel.get(), &Contacts::kovModelChanged);
    QVERIFY(!viewModel->kovModel());
    QVERIFY(models.wait(kTimeoutMs));
    QCOMPARE(models.size(), 1);
    auto *model = qobject_cast<QAbstractItemModel *>(viewModel->kovModel());
    QVERIFY(model);
    // The list must live on the view model's own thread.
    QCOMPARE(model->thread(), viewModel->thread());
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The colleagues; the service contacts stay out of the work list.
    QStringList ids = shownIds(model);
    ids.sort();
    QCOMPARE(ids,
             QStringList({u"101"_s, u"102"_s, u"103"_s, u"104"_s, u"105"_s, u"106"_s, u"107"_s, u"108"_s}));
    // The administrator may reload and remove workplaces; creating one waits
    // for the account controller's sign-in, which this test does not run.
    QTRY_VERIFY_WITH_TIMEOUT(viewModel->isAdmin(), kTimeoutMs);
    QVERIFY(!viewModel->addWpEnabled());
    QVERIFY(viewModel->privateModel());
    QVERIFY(!viewModel->busy());
}

// Four keystrokes give four text changes and four skeleton shows, but the list is searched only
// once, after the last pause ends.
void tst_ContactsViewModel::typingIsSearchedOnceAfterThePause()
{
    auto viewModel = makeViewModel();
    QVERIFY(viewModel);
    QSignalSpy texts(viewModel.get(), &Contacts::kovSearchTextChanged);
    QSignalSpy shown(viewModel.get(), &Contacts::showKovSkeletonView);
    QSignalSpy hidden(viewModel.get(), &Contacts::hideKovSkeletonView);
    QSignalSpy models(viewModel.get(), &Contacts::kovModelChanged);
    const qsizetype pausesBefore = m_searchPauses.pauses().size();
    for (const QString &text : {u"a"_s, u"an"_s, u"ann"_s, u"anna"_s})
        viewModel->setSearchTextInKov(text);
    QCOMPARE(texts.size(), 4);
    QCOMPARE(shown.size(), 4);
    QCOMPARE(viewModel->kovSearchText(), u"anna"_s);
    // Every key started the pause again; one search follows the last.
    QCOMPARE(m_searchPauses.pauses().size(), pausesBefore + 4);
    QCOMPARE(m_searchPauses.pauses().constLast(), std::chrono::milliseconds(Contacts::kSearchDelayMs));
    // Each keystroke restarted the pause, so only one is waiting and no list has been made yet.
    QCOMPARE(m_searchPauses.waiting(), 1);
    QCOMPARE(models.size(), 0);
    QVERIFY(m_searchPauses.runNext());
    QVERIFY(models.wait(kTimeoutMs));
    QCOMPARE(m_searchPauses.waiting(), 0);
    QCOMPARE(models.size(), 1);
    QCOMPARE(hidden.size(), 1);
    // After the one search "anna" leaves contacts 101 and 102, and the skeleton is hidden once.
    QCOMPARE(shownIds(viewModel->kovModel()), QStringList({u"101"_s, u"102"_s}));

    // The same text again: no search, no signal.
    viewModel->setSearchTextInKov(u"anna"_s);
    QCOMPARE(m_searchPauses.pauses().size(), pausesBefore + 4);
    QCOMPARE(texts.size(), 4);
    QCOMPARE(shown.size(), 4);
    QCOMPARE(models.size(), 1);
}

// Search matches word starts in names and positions, ignores case in Cyrillic, and matches number
// starts; "anna lee" needs both words, leaving only 101.
void tst_ContactsViewModel::searchFindsByWordStartsAndNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("first and last names") << u"ann"_s << QStringList {u"101"_s, u"102"_s};
    QTest::newRow("two words") << u"anna lee"_s << QStringList {u"101"_s};
    QTest::newRow("Cyrillic, any case") << u"АННА"_s << QStringList {u"103"_s};
    QTest::newRow("position") << u"директор"_s << QStringList {u"104"_s};
    QTest::newRow("number start") << u"8495"_s << QStringList {u"102"_s};
    QTest::newRow("nobody") << u"zzz"_s << QStringList {};
}

// Each row builds its own view model, and one runNext ends the single pause its text started.
void tst_ContactsViewModel::searchFindsByWordStartsAndNumbers()
{
    QFETCH(QString, text);
    auto viewModel = makeViewModel();
    QVERIFY(viewModel);
    QSignalSpy models(viewModel.get(), &Contacts::kovModelChanged);
    viewModel->setSearchTextInKov(text);
    QVERIFY(m_searchPauses.runNext());
    QVERIFY(models.wait(kTimeoutMs));
    QTEST(shownIds(viewModel->kovModel()), "ids");
}

// Own numbers are refused in every writing shown here, the client number with trunk prefix 8
// included, but "50 1" with a blank is not; a comma tail becomes the DTMF, so "+74957654321,12#"
// gives "12#".
void tst_ContactsViewModel::ownNumbersAreRefused_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("dtmf");
    QTest::newRow("own SIP login") << kSipLogin << true << QString();
    QTest::newRow("own extension") << kExtension << true << QString();
    QTest::newRow("own client number") << kClientNumber << true << QString();
    QTest::newRow("own client number, trunk prefix") << u"8 (916) 111-22-33"_s << true << QString();
    QTest::newRow("own extension with a blank") << u"50 1"_s << false << QString();
    QTest::newRow("colleague") << u"+7 495 765-43-21"_s << false << QString();
    QTest::newRow("with DTMF tail") << u"+74957654321,12#"_s << false << u"12#"_s;
}

// The test waits for either outcome, then drains the queue so any late action or signal is counted
// before the comparisons.
void tst_ContactsViewModel::ownNumbersAreRefused()
{
    QFETCH(QString, number);
    QFETCH(bool, refused);
    QFETCH(QString, dtmf);
    auto viewModel = makeViewModel();
    QVERIFY(viewModel);
    ActionTap tap(viewModel.get(), [](Interactor::Action::Base *action) { return !isCall(action); });
    QSignalSpy errors(viewModel.get(), &Contacts::error);
    QSignalSpy tails(viewModel.get(), &Contacts::setDtmfs);
    viewModel->callToNumber(number);
    // Either signal ends the wait, since a row may end in an error or in a DTMF tail.
    QTRY_VERIFY_WITH_TIMEOUT(errors.size() + tails.size() > 0, kTimeoutMs);
    QVERIFY(ActionQueueTesting::drainQueue());
    if (refused) {
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.constFirst().constFirst().toString(), kSelfCall);
        QCOMPARE(tails.size(), 0);
        QCOMPARE(tap.count<Interactor::Action::IA_MakeCall>(), 0);
    } else {
        QCOMPARE(errors.size(), 0);
        QCOMPARE(tails.size(), 1);
        QCOMPARE(tails.constFirst().constFirst().toString(), dtmf);
        QCOMPARE(tap.count<Interactor::Action::IA_MakeCall>(), 1);
        // The tail waits in the DTMF router for the call.
        QCOMPARE(WireFrame::Dtmf::instance()->dtmf(), dtmf);
    }
}

// Each request keeps its number: the second call asked for before the first
// one's account arrived does not overwrite it.
void tst_ContactsViewModel::quickCallsEachDialTheirOwnNumber()
{
    // Three calls are made at once: the middle one is the user's own extension and is refused,
    // while the other two keep their own tails, "1" and "2", in order.
    auto viewModel = makeViewModel();
    QVERIFY(viewModel);
    ActionTap tap(viewModel.get(), [](Interactor::Action::Base *action) { return !isCall(action); });
    QSignalSpy errors(viewModel.get(), &Contacts::error);
    QSignalSpy tails(viewModel.get(), &Contacts::setDtmfs);
    viewModel->callToNumber(u"+74951234567,1"_s);
    viewModel->callToNumber(kExtension);
    viewModel->callToNumber(u"+74951234568,2"_s);
    QTRY_COMPARE_WITH_TIMEOUT(errors.size() + tails.size(), 3, kTimeoutMs);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(tails.size(), 2);
    QCOMPARE(tails.at(0).constFirst().toString(), u"1"_s);
    QCOMPARE(tails.at(1).constFirst().toString(), u"2"_s);
    QCOMPARE(tap.count<Interactor::Action::IA_MakeCall>(), 2);
}

// Calling by identity dials the contact's first number; an identity that matches no contact queues
// no call.
void tst_ContactsViewModel::contactIsCalledOnItsFirstNumber()
{
    auto viewModel = makeViewModel();
    QVERIFY(viewModel);
    ActionTap tap(viewModel.get(), [](Interactor::Action::Base *action) { return !isCall(action); });
    QSignalSpy tails(viewModel.get(), &Contacts::setDtmfs);
    // Ivan's only number is a short colleague's number.
    viewModel->callByIdentity(Identity {quint8(Kinds::Workplace), u"104"_s});
    QTRY_COMPARE_WITH_TIMEOUT(tap.count<Interactor::Action::IA_MakeCall>(), 1, kTimeoutMs);
    QCOMPARE(tails.size(), 1);
    // Nobody behind the identity: no call.
    viewModel->callByIdentity(Identity {quint8(Kinds::Workplace), u"999"_s});
    QVERIFY(ActionQueueTesting::drainQueue());
    // The extra 100 ms lets a late call action from the unknown identity appear before the count
    // is checked.
    QTest::qWait(100);
    QCOMPARE(tap.count<Interactor::Action::IA_MakeCall>(), 1);
}

void tst_ContactsViewModel::removal_data()
{
    QTest::addColumn<Identity>("identity");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("outcome"); // "" nothing at all; else the signal and its text
    QTest::addColumn<int>("requests");

    const QJsonObject cleaned = WebApiTest::result({{u"success"_s, true}});
    const Identity big {quint8(Kinds::Workplace), kBigWorkplace};
    // Personal and service contacts, like a workplace id that is not a number, send no request;
    // only a numeric workplace id reaches the server.
    QTest::newRow("personal contact")
        << Identity {quint8(Kinds::Regular), u"ab-1"_s} << cleaned << QString() << 0;
    QTest::newRow("service contact") << Identity {quint8(Kinds::Service), u"1"_s} << cleaned << QString()
                                     << 0;
    QTest::newRow("workplace id that is no number")
        << Identity {quint8(Kinds::Workplace), u"w-7"_s} << cleaned
        << u"error: Something went wrong. Try again later."_s << 0;
    QTest::newRow("cleaned") << big << cleaned << u"success"_s << 1;
    QTest::newRow("SIM linked") << big << WebApiTest::rpcError(-32010, u"SIM"_s)
                                << u"invalidOperation: "_s
            + Interactor::Action::IA_CleanWorkplace::simLinkedText()
                                << 1;
    QTest::newRow("refused") << big << WebApiTest::rpcError(-32000, u"Busy"_s)
                             << u"error: Something went wrong. Try again later."_s << 1;
    // A success answer carrying false is reported with the same generic error text as a refused
    // RPC.
    QTest::newRow("server says not cleaned") << big << WebApiTest::result({{u"success"_s, false}})
                                             << u"error: Something went wrong. Try again later."_s << 1;
}

// Outcomes from the three view-model signals are collected in order as "signal: text" strings, so
// the row's outcome column can be compared as one list.
void tst_ContactsViewModel::removal()
{
    QFETCH(Identity, identity);
    QFETCH(QJsonObject, answer);
    QFETCH(QString, outcome);
    QFETCH(int, requests);
    QVERIFY(m_company.standIn.setScenario(scenario({{u"cleanWorkplaces"_s, answer}})));
    const qsizetype before = m_company.standIn.bodiesOf(u"cleanWorkplaces"_s).size();
    auto viewModel = makeViewModel();
    QVERIFY(viewModel);

    QStringList outcomes;
    connect(viewModel.get(), &Contacts::connectionError, this,
            [&outcomes] { outcomes << u"connectionError"_s; });
    connect(viewModel.get(), &Contacts::invalidOperation, this,
            [&outcomes](const QString &text) { outcomes << u"invalidOperation: "_s + text; });
    connect(viewModel.get(), &Contacts::error, this,
            [&outcomes](const QString &text) { outcomes << u"error: "_s + text; });
    bool cleaned = false;
    int queued = 0;
    ActionTap tap(viewModel.get(), [&](Interactor::Action::Base *action) {
        if (auto *clean = qobject_cast<Interactor::Action::IA_CleanWorkplace *>(action)) {
            ++queued;
            connect(clean, &Interactor::Action::IA_CleanWorkplace::success, this,
                    [&cleaned] { cleaned = true; });
        }
        return true;
    });
    viewModel->removeContact(identity);
    // A success row waits for the action's own success, and any other non-empty row for exactly
    // one view-model signal.
    if (outcome == u"success")
        QTRY_VERIFY_WITH_TIMEOUT(cleaned, kTimeoutMs);
    else if (!outcome.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), 1, kTimeoutMs);
    QVERIFY(ActionQueueTesting::drainQueue());
    QCOMPARE(queued, requests);
    // Success rows check the action's success instead of a view-model signal.
    if (outcome != u"success")
        QCOMPARE(outcomes, outcome.isEmpty() ? QStringList() : QStringList {outcome});
    const QList<QJsonObject> bodies = m_company.standIn.bodiesOf(u"cleanWorkplaces"_s);
    QCOMPARE(bodies.size() - before, requests);
    if (requests > 0) {
        // The whole 64-bit id reaches the server.
        const QJsonArray ids =
            bodies.constLast().value(u"params"_s).toObject().value(u"workplace_ids"_s).toArray();
        QCOMPARE(ids.size(), 1);
        QCOMPARE(ids.first().toInteger(), kBigWorkplace.toLongLong());
    }
    if (outcome == u"success") {
        // The list is fetched again once the workplace is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!m_company.standIn.bodiesOf(u"getWorkplaceList"_s).isEmpty(), kTimeoutMs);
        // Waiting for the reload and then for showFixture lets the next row start from the fixture
        // list again.
        QTRY_COMPARE_WITH_TIMEOUT(m_company.loader->state(), LoadedFromNetwork, kTimeoutMs);
        QVERIFY(m_company.showFixture());
    }
}

// Two reload requests while one is running queue only one reload action, and workplacesUpdating
// stays set until the loader finishes.
void tst_ContactsViewModel::reloadIsAskedForOnceUntilTheLoaderEnds()
{
    auto viewModel = makeViewModel();
    QVERIFY(viewModel);
    int reloads = 0;
    ActionTap tap(viewModel.get(), [&reloads](Interactor::Action::Base *action) {
        reloads += qobject_cast<Interactor::Action::IA_KovWorkplacesReload *>(action) ? 1 : 0;
        return true;
    });
    QSignalSpy updating(viewModel.get(), &Contacts::workplacesUpdatingChanged);
    const qsizetype before = m_company.standIn.bodiesOf(u"getWorkplaceList"_s).size();
    viewModel->updateWorkplaces();
    viewModel->updateWorkplaces();
    // The second updateWorkplaces, made while the first is still running, asks for nothing more.
    QCOMPARE(reloads, 1);
    QVERIFY(viewModel->workplacesUpdating());
    // The stand-in's list arrives; the loader's end clears the flag.
    QTRY_VERIFY_WITH_TIMEOUT(!viewModel->workplacesUpdating(), kTimeoutMs);
    QCOMPARE(updating.size(), 2);
    QCOMPARE(m_company.standIn.bodiesOf(u"getWorkplaceList"_s).size() - before, 1);
    // The list is the stand-in's now: Anna (the own workplace is left out).
    QTRY_VERIFY_WITH_TIMEOUT(!m_company.contacts->contactByIdentity({quint8(Kinds::Workplace), u"104"_s}),
                             kTimeoutMs);
    QVERIFY(m_company.contacts->contactByIdentity({quint8(Kinds::Workplace), u"101"_s}));
    QVERIFY(m_company.showFixture());
}

// QTEST_MAIN creates the application object and runs every private slot in declaration order.
QTEST_MAIN(tst_ContactsViewModel)
#include "tst_contactsviewmodel.moc"
