// The contact card's, the camera page's and the crop page's view models over
// the real queue, the fixture company and the operator stand-in: the card's
// calls with their source tags, its removal of a workplace that closes it,
// and the access checks and page requests of the picture pages.
#include "cameraviewmodel.h"
#include "cleanworkplace.h"
#include "contactprofileviewmodel.h"
#include "contactsscreentesting.h"
#include "cropimageviewmodel.h"
#include "makecall.h"
#include "testenvironment.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using namespace ContactsScreenTesting;
using Model::Contacts::Identity;
using Model::Contacts::Kinds;

namespace {
// One wait bound for every spy wait and QTRY comparison in this file, taken from the fixture
// company's own constant so both use the same limit.
constexpr int kTimeoutMs = Company::kTimeoutMs;

// True only for a make-call action; cardCalls counts with it and returns its negation from the
// tap, so make-call actions are the ones the tap answers false for.
bool isCall(Interactor::Action::Base *action)
{
    return qobject_cast<Interactor::Action::IA_MakeCall *>(action) != nullptr;
}
} // namespace

// The tests build a fresh view model in each function but share one fixture company, which
// initTestCase starts once and which stays up until cleanupTestCase.
class tst_ContactCardViewModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cardKnowsAnAdministrator();
    void cardCalls_data();
    void cardCalls();
    void cardRemovesAWorkplaceAndCloses_data();
    void cardRemovesAWorkplaceAndCloses();
    void cardCopiesAndTakesTheBackKey();
    void removalWithoutNetworkSaysSo();
    void cameraAccessIsReadAtOnce();
    void cropPageOpensWithItsDefaults();
    void photoAccessIsReadOnRequest();

private:
    Company m_company;
};

void tst_ContactCardViewModels::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    // Turns off debug output of the zel.database category for the whole run.
    QLoggingCategory::setFilterRules(u"zel.database.debug=false"_s);
    QVERIFY2(m_company.start(), qPrintable(m_company.standIn.errorText()));
}

// The interactor's worker thread is stopped, with up to ten seconds allowed, before the database
// thread service is released; an owner that never came into being is skipped.
void tst_ContactCardViewModels::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
    DatabaseThreadService::release();
}

// isAdmin starts false and becomes true only after an asynchronous isAdminChanged, so the first
// check runs before the spy's wait and the second after it.
void tst_ContactCardViewModels::cardKnowsAnAdministrator()
{
    ViewModel::ContactProfile card;
    QSignalSpy admin(&card, &ViewModel::ContactProfile::isAdminChanged);
    QVERIFY(!card.isAdmin());
    QVERIFY(admin.wait(kTimeoutMs));
    QVERIFY(card.isAdmin());
    QSignalSpy waiting(&card, &ViewModel::ContactProfile::waitingChanged);
    card.setWaiting(true);
    card.setWaiting(true);
    card.setWaiting(false);
    // Only real changes signal: true changes the state (one), the second true repeats it (none),
    // false changes it back (two).
    QCOMPARE(waiting.size(), 2);
}

// Each row pairs a dialled number with what the card must report: nothing, one call carrying its
// DTMF tail, or one error for the user's own number.
void tst_ContactCardViewModels::cardCalls_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("outcome"); // "error", "call <dtmf>" or "" for nothing at all
    QTest::newRow("empty number") << QString() << QString();
    QTest::newRow("colleague") << u"+74957654321"_s << u"call "_s;
    // The part after the comma becomes the DTMF tail: "+74957654321,55" gives setDtmfs("55"),
    // which the test records as "call 55".
    QTest::newRow("with DTMF tail") << u"+74957654321,55"_s << u"call 55"_s;
    QTest::newRow("own client number") << u"+7 916 111 22 33"_s << u"error"_s;
    QTest::newRow("own SIP login") << kSipLogin << u"error"_s;
}

// Outcomes are collected in order from both the error and setDtmfs signals, so a row that reports
// both, or the same one twice, fails the list comparison.
void tst_ContactCardViewModels::cardCalls()
{
    QFETCH(QString, number);
    QFETCH(QString, outcome);
    ViewModel::ContactProfile card;
    int calls = 0;
    // The tap sees every action the card queues; it counts make-call actions and answers false
    // only for them.
    ActionTap tap(&card, [&calls](Interactor::Action::Base *action) {
        calls += isCall(action) ? 1 : 0;
        return !isCall(action);
    });
    QStringList outcomes;
    connect(&card, &ViewModel::ContactProfile::error, this, [&outcomes] { outcomes << u"error"_s; });
    connect(&card, &ViewModel::ContactProfile::setDtmfs, this,
            [&outcomes](const QString &dtmf) { outcomes << u"call "_s + dtmf; });
    // The second argument is the source tag the card passes with its call.
    card.callToNumber(number, u"contacts_view"_s);
    // An empty expected outcome waits for nothing; the drain that follows is what gives any stray
    // signal or action time to appear before the comparisons.
    if (!outcome.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), 1, kTimeoutMs);
    QVERIFY(ActionQueueTesting::drainQueue());
    QCOMPARE(outcomes, outcome.isEmpty() ? QStringList() : QStringList {outcome});
    // Only call rows expect exactly one make-call action, so the error rows show that the user's
    // own number is refused before any call action is queued.
    QCOMPARE(calls, outcome.startsWith(u"call") ? 1 : 0);
    // For an empty number the tap must be holding no action at all.
    if (outcome.isEmpty())
        QVERIFY(tap.held().isEmpty());
}

void tst_ContactCardViewModels::cardRemovesAWorkplaceAndCloses_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("alert");
    QTest::newRow("removed") << kBigWorkplace << WebApiTest::result({{u"success"_s, true}}) << true
                             << QString();
    QTest::newRow("SIM linked") << kBigWorkplace << WebApiTest::rpcError(-32010, u"SIM"_s) << false
                                << Interactor::Action::IA_CleanWorkplace::simLinkedText();
    QTest::newRow("id that is no number") << u"12ab"_s << WebApiTest::result({{u"success"_s, true}}) << false
                                          << u"Something went wrong. Try again later."_s;
}

// A closing row waits for hideMe and then for the company list to reload; the other rows expect
// exactly one alert and a card that stays open.
void tst_ContactCardViewModels::cardRemovesAWorkplaceAndCloses()
{
    QFETCH(QString, id);
    QFETCH(QJsonObject, answer);
    QFETCH(bool, closes);
    QFETCH(QString, alert);
    QVERIFY(m_company.standIn.setScenario(scenario({{u"cleanWorkplaces"_s, answer}})));
    ViewModel::ContactProfile card;
    QSignalSpy hidden(&card, &ViewModel::ContactProfile::hideMe);
    QSignalSpy invalid(&card, &ViewModel::ContactProfile::invalidOperation);
    QSignalSpy errors(&card, &ViewModel::ContactProfile::error);
    card.removeContact(Identity {quint8(Kinds::Workplace), id});
    if (closes) {
        QVERIFY(hidden.wait(kTimeoutMs));
        // After a removal the loader goes back to the network; waiting for LoadedFromNetwork and
        // for showFixture to succeed lets the next row start from the fixture list again.
        QTRY_COMPARE_WITH_TIMEOUT(m_company.loader->state(), LoadedFromNetwork, kTimeoutMs);
        QVERIFY(m_company.showFixture());
    } else {
        // The alert can come over either signal depending on the row, so only their sum is
        // required to reach one.
        QTRY_COMPARE_WITH_TIMEOUT(invalid.size() + errors.size(), 1, kTimeoutMs);
        // The first argument of the first emission is taken from whichever spy caught it.
        const QString shown = invalid.isEmpty() ? errors.constFirst().constFirst().toString()
                                                : invalid.constFirst().constFirst().toString();
        QCOMPARE(shown, alert);
        QCOMPARE(hidden.size(), 0);
    }
    // A personal contact is never removed from here.
    const qsizetype requests = m_company.standIn.bodiesOf(u"cleanWorkplaces"_s).size();
    card.removeContact(Identity {quint8(Kinds::Regular), u"5"_s});
    QVERIFY(ActionQueueTesting::drainQueue());
    QCOMPARE(m_company.standIn.bodiesOf(u"cleanWorkplaces"_s).size(), requests);
}

// The text goes to the system clipboard exactly as given, brackets and blanks included; the back
// key is accepted and closes the card once.
void tst_ContactCardViewModels::cardCopiesAndTakesTheBackKey()
{
    ViewModel::ContactProfile card;
    card.copyToClipboard(u"+7 (495) 765-43-21"_s);
    QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard), u"+7 (495) 765-43-21"_s);
    QSignalSpy hidden(&card, &ViewModel::ContactProfile::hideMe);
    QVERIFY(card.backKeyPressed());
    QCOMPARE(hidden.size(), 1);
}

void tst_ContactCardViewModels::removalWithoutNetworkSaysSo()
{
    QVERIFY(m_company.standIn.setScenario(
        scenario({{u"cleanWorkplaces"_s, WebApiTest::result({{u"success"_s, true}})}})));
    const qsizetype requests = m_company.standIn.bodiesOf(u"cleanWorkplaces"_s).size();
    m_company.path.setState(Platform::NetworkAccessibilityBits::None);
    ViewModel::ContactProfile card;
    QSignalSpy offline(&card, &ViewModel::ContactProfile::connectionError);
    QSignalSpy hidden(&card, &ViewModel::ContactProfile::hideMe);
    card.removeContact(Identity {quint8(Kinds::Workplace), kBigWorkplace});
    // The wait allows three times the usual bound.
    QVERIFY(offline.wait(kTimeoutMs * 3));
    // The network comes back before the queue is drained, so the final request count also shows
    // that regaining it does not send the refused removal.
    m_company.path.setState(Platform::NetworkAccessibilityBits::Wired);
    QVERIFY(ActionQueueTesting::drainQueue());
    QCOMPARE(offline.size(), 1);
    QCOMPARE(hidden.size(), 0);
    QCOMPARE(m_company.standIn.bodiesOf(u"cleanWorkplaces"_s).size(), requests);
}

// This desktop guards neither the camera nor saved photos: access reads
// granted without a question, and is announced even when it already was.
void tst_ContactCardViewModels::cameraAccessIsReadAtOnce()
{
    // The first hasCameraAccessChanged carries true, no restriction is signalled, and the back key
    // emits closeCamera once.
    ViewModel::Camera camera;
    QSignalSpy access(&camera, &ViewModel::Camera::hasCameraAccessChanged);
    QSignalSpy restricted(&camera, &ViewModel::Camera::cameraAccessRestricted);
    QVERIFY(access.wait(kTimeoutMs));
    QCOMPARE(access.constFirst().constFirst().toBool(), true);
    QVERIFY(camera.hasCameraAccess());
    QCOMPARE(restricted.size(), 0);
    QSignalSpy closed(&camera, &ViewModel::Camera::closeCamera);
    QVERIFY(camera.backKeyPressed());
    QCOMPARE(closed.size(), 1);
}

// Opening the crop view pushes exactly one page: the crop view's qrc path plus a map of six
// properties.
void tst_ContactCardViewModels::cropPageOpensWithItsDefaults()
{
    ViewModel::Camera camera;
    QSignalSpy pushed(&camera, &ViewModel::Base::pushPageToStack);
    camera.invokeOpenCropImageView(u"/tmp/photo 1.jpg"_s);
    QCOMPARE(pushed.size(), 1);
    QCOMPARE(pushed.constFirst().at(0).toString(), u"qrc:/qml/views/CropImageView.qml"_s);
    const QVariantMap properties = pushed.constFirst().at(1).toMap();
    QCOMPARE(properties.size(), 6);
    QCOMPARE(QUrl(properties.value(u"source"_s).toString()).toLocalFile(), u"/tmp/photo 1.jpg"_s);
    QVERIFY(properties.value(u"source"_s).toString().startsWith(u"file:///tmp/"_s));
    QCOMPARE(properties.value(u"mirrorHorizontally"_s), QVariant(false));
    QCOMPARE(properties.value(u"framingMask"_s), QVariant(true));
    // The three action keys must be present yet hold invalid values; they account for three of the
    // six counted entries.
    for (const QString &name : {u"acceptAction"_s, u"dropAction"_s, u"closeAction"_s}) {
        QVERIFY(properties.contains(name));
        QVERIFY(!properties.value(name).isValid());
    }
}

// Photo access is read only on request: 300 ms pass with no signal after construction, then each
// checkPhotoAccess emits once even when the value stays true, so two checks give two signals.
void tst_ContactCardViewModels::photoAccessIsReadOnRequest()
{
    ViewModel::CropImage crop;
    QSignalSpy access(&crop, &ViewModel::CropImage::hasPhotoAccessChanged);
    // Nothing is asked at construction.
    QVERIFY(!access.wait(300));
    QVERIFY(!crop.hasPhotoAccess());
    crop.checkPhotoAccess();
    QVERIFY(access.wait(kTimeoutMs));
    crop.checkPhotoAccess();
    QVERIFY(access.wait(kTimeoutMs));
    QCOMPARE(access.size(), 2);
    QVERIFY(crop.hasPhotoAccess());
    QSignalSpy closed(&crop, &ViewModel::CropImage::closeCropImageView);
    QVERIFY(crop.backKeyPressed());
    QCOMPARE(closed.size(), 1);
}

// QTEST_MAIN creates a GUI application object, which the clipboard check needs.
QTEST_MAIN(tst_ContactCardViewModels)
#include "tst_contactcardviewmodels.moc"
