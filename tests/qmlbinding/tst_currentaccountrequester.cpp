// The current account for QML: its values followed through the queue and
// the worker thread, and the own avatar installed, changed and removed
// against the operator stand-in.
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "accountavatarmanager.h"
#include "accountsmodel.h"
#include "avatartoimageproviderinstaller.h"
#include "currentaccountrequester.h"
#include "databasethreadservice.h"
#include "interactor.h"

#include <QBuffer>
#include <QImage>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace WebApiTest;
using namespace ActionQueueTesting;
using JsonRpcApi::v2::Token::Accessor;
using JsonRpcApi::v2::Token::Keeper;
using Model::Accounts::AccountPtr_t;

namespace {

// Checks CurrentAccountRequester, which mirrors the facade's current account into QML properties
// and installs its avatar for the image provider. initTestCase starts a scripted web-API process,
// points the debug settings at it, adds one current account and waits until its token is active.
// Each test then edits that record through editAlice and watches a fresh requester follow the
// change. init uninstalls any avatar and clears the name, icon and icon hash, so every test starts
// with no picture. kCallTimeoutMs bounds each wait on the worker thread or the server.
constexpr int kCallTimeoutMs = 10000;

QByteArray pngBase64(int width, int height)
{
    // A solid picture of the given size, PNG-encoded and then base64, as set into the account's
    // icon below.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

} // namespace

class tst_CurrentAccountRequester : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void valuesOfTheAccount_data();
    void valuesOfTheAccount();
    void unchangedValuesAreNotAnnouncedAgain();
    void storedAvatarIsInstalledOnce();
    void avatarChangedFromAPicture();
    void unreadablePictureEndsTheUpdate();
    void avatarRemoved();
    void managersNewAvatarMarksTheShownOneStale();
    // Last: it leaves no account current.
    void withoutAccountEverythingIsEmpty();

private:
    // Changes alice's record in the list, as the account editor does.
    bool editAlice(const std::function<void(Model::Accounts::Base &)> &change);
    AccountPtr_t alice() const { return m_accounts->itemByIndex(m_accounts->indexByLogin(u"alice"_qs)); }

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
    AccountsModel *m_accounts = nullptr;
};

void tst_CurrentAccountRequester::initTestCase()
{
    // Mutes database debug output for the run.
    QLoggingCategory::setFilterRules(u"zel.database.debug=false"_qs);
    QCoreApplication::setApplicationVersion(u"5.24.0.1"_qs);
    // Network checks report a wired connection for the whole case.
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    QVERIFY(m_work.isValid());
    // The process works under m_work; if it fails to start, its error text becomes the failure
    // message.
    QVERIFY2(m_standIn.start({}, m_work.path()), qPrintable(m_standIn.errorText()));
    QVERIFY(writeDebugSettings(m_standIn.baseUrl().resolved(QUrl(u"/api"_qs))));
    // Scripted answers: a token for sign-in, the hash h-new for avatarSet, and success for
    // avatarRemove.
    QVERIFY(m_standIn.setScenario({{u"methods"_qs,
                                    QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)},
                                                 {u"avatarSet"_qs, result({{u"avatarHash"_qs, u"h-new"_qs}})},
                                                 {u"avatarRemove"_qs, result({{u"success"_qs, true}})}}}}));

    QObject receiver;
    bool signedIn = false;
    QVERIFY(onFacade([&](Interactor::Interactor &facade) {
        m_accounts = &facade.accountsModel();
        auto record = AccountPtr_t::create();
        record->setLogin(u"alice"_qs);
        record->setPassword(u"pw-alice"_qs);
        record->setId(1);
        facade.accountsModel().add(record);
        facade.accountsModel().setCurrent(record);
        // Signs in with the account's login and password; the keeper lives on the worker side.
        const QPointer<Keeper> keeper = Accessor::authorize(
            &facade.softphoneapiV2(), [] { return std::make_tuple(u"alice"_qs, u"pw-alice"_qs, false); },
            false);
        // receiver lives on this thread, so the lambda runs here; the connection ends when
        // receiver goes at the end of initTestCase.
        connect(keeper, &Keeper::tokenActive, &receiver, [&signedIn] { signedIn = true; });
        // Made once the account is current, with the account controller, which
        // then starts no sign-in of its own to change the account under the tests.
        facade.accountAvatarManager();
    }));
    // Spins this thread's event loop, where the queued tokenActive lands.
    QVERIFY(QTest::qWaitFor([&signedIn] { return signedIn; }, kCallTimeoutMs));
}

void tst_CurrentAccountRequester::init()
{
    // Drops any avatar installed by an earlier test, so presented() starts false.
    AvatarToImageProviderInstaller::uninstall();
    QVERIFY(editAlice([](Model::Accounts::Base &account) {
        account.setName(QString());
        account.setIcon({});
        account.setIconHash({});
    }));
}

void tst_CurrentAccountRequester::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    DatabaseThreadService::release();
}

bool tst_CurrentAccountRequester::editAlice(const std::function<void(Model::Accounts::Base &)> &change)
{
    // Copies the current record, changes the copy and hands it to edit(), so the list's own record
    // changes only through edit().
    return onFacade([change](Interactor::Interactor &facade) {
        AccountPtr_t copy(new Model::Accounts::Base(
            *facade.accountsModel().itemByIndex(facade.accountsModel().indexByLogin(u"alice"_qs))));
        change(*copy);
        facade.accountsModel().edit(copy);
    });
}

void tst_CurrentAccountRequester::withoutAccountEverythingIsEmpty()
{
    // Index -1 leaves no account current.
    QVERIFY(onFacade([](Interactor::Interactor &facade) { facade.accountsModel().setCurrentIndex(-1); }));
    CurrentAccountRequester requester;
    // Drained twice before anything is read, so the requester's first request has run and been
    // answered.
    QVERIFY(drainQueue());
    QVERIFY(drainQueue());
    // Every text property must be empty; the property name is the failure message.
    for (const char *text :
         {"name", "position", "currentPhone", "extension", "email", "billing", "workplaceId"})
        QVERIFY2(requester.property(text).toString().isEmpty(), text);
    QVERIFY(!requester.isAdmin());
    QVERIFY(!requester.avatarPresented());
    QVERIFY(!requester.avatarUpdating());
    // Nothing is known: an empty workplace is no account's answer.
    QVERIFY(!requester.known());
    // With no account, the portal falls back to BusinessSiteHost.
    QCOMPARE(requester.portalUrl(), CurrentAccountRequester::BusinessSiteHost);
    // The web-API password is nobody's business in QML.
    QCOMPARE(requester.metaObject()->indexOfProperty("password"), -1);
    QCOMPARE(requester.metaObject()->indexOfSignal("passwordChanged(QString)"), -1);
}

void tst_CurrentAccountRequester::valuesOfTheAccount_data()
{
    QTest::addColumn<QString>("billing");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("portal");
    QTest::addColumn<bool>("admin");

    // The rows vary billing text and type and give the portal host and admin flag expected for
    // each.
    QTest::newRow("virtual PBX administrator")
        << u"itl"_qs << 1 << CurrentAccountRequester::VirtualPbxPortalHost << true;
    QTest::newRow("billing in other letter case")
        << u"ITL"_qs << 2 << CurrentAccountRequester::BusinessSiteHost << false;
    QTest::newRow("business, type not yet known")
        << u"zel"_qs << 0 << CurrentAccountRequester::BusinessSiteHost << false;
}

void tst_CurrentAccountRequester::valuesOfTheAccount()
{
    QFETCH(QString, billing);
    QFETCH(int, type);
    QVERIFY(editAlice([&](Model::Accounts::Base &account) {
        account.setName(u"Alice Adams"_qs);
        account.setBilling(billing);
        account.setType(Model::Accounts::Base::Type(type));
        account.setPosition(u"Engineer"_qs);
        account.setClientNumber(u"+74950001122"_qs);
        account.setExtensionNumber(u"501"_qs);
        account.setWorkplaceId(u"8589934593"_qs);
    }));

    CurrentAccountRequester requester;
    // A new requester fetches the current account by itself after creation.
    QTRY_COMPARE_WITH_TIMEOUT(requester.name(), u"Alice Adams"_qs, kCallTimeoutMs);
    QCOMPARE(requester.billing(), billing);
    QCOMPARE(requester.position(), u"Engineer"_qs);
    QCOMPARE(requester.currentPhone(), u"+74950001122"_qs);
    QCOMPARE(requester.extension(), u"501"_qs);
    // The email property shows the login.
    QCOMPARE(requester.email(), u"alice"_qs);
    QCOMPARE(requester.workplaceId(), u"8589934593"_qs);
    QVERIFY(requester.known());
    // QTEST compares with the current row's portal and admin columns.
    QTEST(requester.portalUrl(), "portal");
    QTEST(requester.isAdmin(), "admin");

    // A change of the account reaches every instance.
    QSignalSpy renamed(&requester, &CurrentAccountRequester::nameChanged);
    QVERIFY(editAlice([](Model::Accounts::Base &account) { account.setName(u"Alice Brown"_qs); }));
    QTRY_COMPARE_WITH_TIMEOUT(requester.name(), u"Alice Brown"_qs, kCallTimeoutMs);
    // One rename gives one nameChanged, which carries the new name.
    QCOMPARE(renamed.size(), 1);
    QCOMPARE(renamed.constFirst().constFirst().toString(), u"Alice Brown"_qs);
}

void tst_CurrentAccountRequester::unchangedValuesAreNotAnnouncedAgain()
{
    QVERIFY(editAlice([](Model::Accounts::Base &account) { account.setName(u"Alice"_qs); }));
    CurrentAccountRequester requester;
    // Waiting for the name ensures the requester's first answer has arrived before the spies are
    // made.
    QTRY_COMPARE_WITH_TIMEOUT(requester.name(), u"Alice"_qs, kCallTimeoutMs);
    QVERIFY(drainQueue());
    QList<QSignalSpy *> spies;
    const QMetaObject *meta = requester.metaObject();
    // Starts at methodOffset, so only signals declared by the requester's own class are spied on.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            spies.append(new QSignalSpy(&requester, meta->method(i)));
    }
    // A change the requester does not show refreshes it all the same.
    QVERIFY(editAlice([](Model::Accounts::Base &account) { account.setPersonalAccount(u"PA-7"_qs); }));
    QVERIFY(drainQueue());
    QVERIFY(drainQueue());
    // Nothing the requester shows has changed, so no signal is emitted.
    for (QSignalSpy *spy : std::as_const(spies))
        QCOMPARE(spy->size(), 0);
    // The spies were made on the heap and are freed here.
    qDeleteAll(spies);
}

void tst_CurrentAccountRequester::storedAvatarIsInstalledOnce()
{
    QVERIFY(editAlice([](Model::Accounts::Base &account) {
        // Icon and hash give the requester a stored picture to install.
        account.setIcon(pngBase64(20, 20));
        account.setIconHash("h1");
    }));
    CurrentAccountRequester requester;
    // Installation comes later, never inside the constructor.
    QVERIFY(!requester.avatarPresented());
    QTRY_VERIFY_WITH_TIMEOUT(requester.avatarPresented(), kCallTimeoutMs);
    QVERIFY(AvatarToImageProviderInstaller::presented());

    // Another refresh while installed starts no second installation.
    QVERIFY(editAlice([](Model::Accounts::Base &account) { account.setPersonalAccount(u"PA-8"_qs); }));
    QVERIFY(drainQueue());
    QCoreApplication::processEvents();
    // No installer child remains under the requester, and none was started by the refresh.
    QVERIFY(requester.findChildren<AvatarToImageProviderInstaller *>().isEmpty());
}

void tst_CurrentAccountRequester::avatarChangedFromAPicture()
{
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    const QString path = m_work.filePath(u"me.png"_qs);
    QVERIFY(picture.save(path));

    CurrentAccountRequester requester;
    QVERIFY(drainQueue());
    bool updatingWhenCompleted = false;
    connect(&requester, &CurrentAccountRequester::avatarUpdatingCompleted, this,
            [&] { updatingWhenCompleted = requester.avatarUpdating(); });
    QSignalSpy completed(&requester, &CurrentAccountRequester::avatarUpdatingCompleted);
    // Starts the upload; avatarUpdating turns true at once.
    requester.updateAvatar(QUrl::fromLocalFile(path).toString(), QRect(), 0, false);
    QVERIFY(requester.avatarUpdating());
    QVERIFY(completed.wait(kCallTimeoutMs));
    // avatarUpdatingCompleted is emitted while avatarUpdating is still true; that flag is cleared
    // only once the stored picture is installed.
    QVERIFY(updatingWhenCompleted);
    // The stored picture arrives with the account's change and is installed.
    QTRY_VERIFY_WITH_TIMEOUT(requester.avatarPresented() && !requester.avatarUpdating(), kCallTimeoutMs);
    // The hash from the avatarSet answer reaches the list's record.
    QTRY_COMPARE_WITH_TIMEOUT(alice()->iconHash(), QByteArray("h-new"), kCallTimeoutMs);
    QCOMPARE(completed.size(), 1);
}

void tst_CurrentAccountRequester::unreadablePictureEndsTheUpdate()
{
    CurrentAccountRequester requester;
    QVERIFY(drainQueue());
    QSignalSpy updating(&requester, &CurrentAccountRequester::avatarUpdatingChanged);
    QSignalSpy completed(&requester, &CurrentAccountRequester::avatarUpdatingCompleted);
    // The load failure must log this warning, or the test fails.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"load failed"_qs));
    requester.updateAvatar(QUrl::fromLocalFile(m_work.filePath(u"none.png"_qs)).toString(), QRect(), 0,
                           false);
    // The flag goes true and then false, and completed never fires when the picture cannot be
    // read.
    QTRY_COMPARE_WITH_TIMEOUT(updating.size(), 2, kCallTimeoutMs);
    QCOMPARE(updating.at(0).at(0).toBool(), true);
    QCOMPARE(updating.at(1).at(0).toBool(), false);
    QCOMPARE(completed.size(), 0);
    // The account keeps no icon.
    QVERIFY(alice()->icon().isEmpty());
}

void tst_CurrentAccountRequester::avatarRemoved()
{
    QVERIFY(editAlice([](Model::Accounts::Base &account) {
        account.setIcon(pngBase64(20, 20));
        account.setIconHash("h1");
    }));
    CurrentAccountRequester requester;
    QTRY_VERIFY_WITH_TIMEOUT(requester.avatarPresented(), kCallTimeoutMs);

    QSignalSpy completed(&requester, &CurrentAccountRequester::avatarUpdatingCompleted);
    // Asks the server to remove the avatar; the flag turns true at once.
    requester.removeAvatar();
    QVERIFY(requester.avatarUpdating());
    QVERIFY(completed.wait(kCallTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(!requester.avatarPresented() && !requester.avatarUpdating(), kCallTimeoutMs);
    QVERIFY(alice()->icon().isEmpty());
    // The image provider no longer holds the picture.
    QVERIFY(!AvatarToImageProviderInstaller::presented());
}

void tst_CurrentAccountRequester::managersNewAvatarMarksTheShownOneStale()
{
    // Only the icon is set, with no hash.
    QVERIFY(editAlice([](Model::Accounts::Base &account) { account.setIcon(pngBase64(20, 20)); }));
    CurrentAccountRequester requester;
    QTRY_VERIFY_WITH_TIMEOUT(requester.avatarPresented(), kCallTimeoutMs);
    // The manager's updated signal makes the requester start updating and uninstall the picture it
    // shows.
    QVERIFY(onFacade([](Interactor::Interactor &facade) { emit facade.accountAvatarManager().updated(); }));
    QTRY_VERIFY_WITH_TIMEOUT(requester.avatarUpdating(), kCallTimeoutMs);
    QVERIFY(!AvatarToImageProviderInstaller::presented());
}

QTEST_GUILESS_MAIN(tst_CurrentAccountRequester)
#include "tst_currentaccountrequester.moc"
