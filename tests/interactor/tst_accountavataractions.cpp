// The own-avatar actions through the queue and the worker thread against the
// operator stand-in: a picture made the avatar, removed, asked for afresh,
// and every one of them ending with its one outcome, also without network or
// after another account became current.
#include "../webapi/webapitestsupport.h"
#include "accountavatarmanager.h"
#include "accountavatarremove.h"
#include "accountavatarrequest.h"
#include "accountavatarupdate.h"
#include "accountavatarupdatedinformer.h"
#include "accountsmodel.h"
#include "actionqueuetesting.h"
#include "avatarpicture.h"
#include "contactfactory.h"
#include "contactsmodel_ref_union.h"
#include "databasethreadservice.h"
#include "interactor.h"
#include "officecontactsavatarsupdate.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace WebApiTest;
using namespace ActionQueueTesting;
using namespace Interactor::Action;
using JsonRpcApi::v2::Token::Accessor;
using JsonRpcApi::v2::Token::Keeper;
using Model::Accounts::AccountPtr_t;

namespace {

constexpr int kCallTimeoutMs = 10000;

// Turns an icon as stored (base64 PNG) back into an image. Bad input gives a null QImage of size
// 0x0, so a size comparison fails rather than crashes.
QImage decoded(const QByteArray &base64)
{
    return QImage::fromData(QByteArray::fromBase64(base64), "PNG");
}

// Left half red, right half blue.
QImage halves(int width, int height)
{
    // Odd widths give the extra column to blue: for 375, columns 0 to 186 are red and 187 to 374
    // are blue. The conversion checks tell the sides apart by colour only.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}

// Adds a delayMs entry to a scenario reply. The cases use 300 and 600 so that the answer comes
// after the test has queued a second request or switched accounts.
QJsonObject answer(const QJsonObject &reply, int delayMs)
{
    QJsonObject delayed = reply;
    delayed.insert(u"delayMs"_qs, delayMs);
    return delayed;
}

} // namespace

class tst_AccountAvatarActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void pictureConversion_data();
    void pictureConversion();
    // Before any other account became current: the account controller then
    // keeps still and drops no synchronisation.
    void laterRequestEndsTheEarlierOne();
    void requestEndsWithItsSynchronisation();
    void informerFollowsTheManagerUntilTheReceiverGoes();
    void colleagueAvatarIsAskedFor();
    void update_data();
    void update();
    void updateAnswerIsBoundToTheAccountAskedFor();
    void remove_data();
    void remove();
    void removalAnswerIsBoundToTheAccountAskedFor();

private:
    // A no-argument signal of Action together with the label runToEnd records when it arrives.
    template<typename Action> struct Signal
    {
        void (Action::*signal)();
        QString name;
    };

    // Returns the saved picture as a file URL string, or an empty string if saving failed.
    QString pictureFile(const QString &name, const QImage &image);
    void setCurrent(const QString &login);
    // Queues action and waits until it is gone; what it said, in order.
    template<typename Action> QStringList runToEnd(Action *action, const QList<Signal<Action>> &toRecord);
    QStringList runUpdate(const QString &location);
    QStringList runRemove();
    QStringList runRequest();
    AccountPtr_t account(const QString &login) const;
    qsizetype calls(const QString &method) const { return m_standIn.bodiesOf(method).size(); }

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    // Fake network path. The cases switch it between Wired and None to take the network away from
    // the engine.
    Platform::FakeNetworkPath m_path;
    // Set once on the worker thread in initTestCase and read from the test thread by account().
    AccountsModel *m_accounts = nullptr;
};

// Signs alice in once for the whole run. Later cases only set per-method scenarios, and getToken
// stays answered with T1 in each of them.
void tst_AccountAvatarActions::initTestCase()
{
    QLoggingCategory::setFilterRules(u"zel.database.debug=false"_qs);
    QCoreApplication::setApplicationVersion(u"5.24.0.1"_qs);
    // Installed before anything is queued to the facade, so the engine sees the path this test
    // controls.
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    QVERIFY(m_work.isValid());
    QVERIFY2(m_standIn.start({}, m_work.path()), qPrintable(m_standIn.errorText()));
    QVERIFY(writeDebugSettings(m_standIn.baseUrl().resolved(QUrl(u"/api"_qs))));
    QVERIFY(m_standIn.setScenario({{u"methods"_qs, QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)}}}}));

    // Declared before the onFacade call so the tokenActive connection outlives the action. The
    // connection ends with the function, so a late signal cannot touch the local flag.
    QObject receiver;
    bool signedIn = false;
    QVERIFY(onFacade([&](Interactor::Interactor &facade) {
        m_accounts = &facade.accountsModel();
        // alice gets id 1 and bob id 2, each with password pw- followed by the login. The sign-in
        // below uses alice's stored pair.
        for (const QString &login : {u"alice"_qs, u"bob"_qs}) {
            auto record = AccountPtr_t::create();
            record->setLogin(login);
            record->setPassword(u"pw-"_qs + login);
            record->setId(login == u"alice" ? 1 : 2);
            facade.accountsModel().add(record);
        }
        const QPointer<Keeper> keeper = Accessor::authorize(
            &facade.softphoneapiV2(), [] { return std::make_tuple(u"alice"_qs, u"pw-alice"_qs, false); },
            false);
        connect(keeper, &Keeper::tokenActive, &receiver, [&signedIn] { signedIn = true; });
    }));
    QVERIFY(QTest::qWaitFor([&signedIn] { return signedIn; }, kCallTimeoutMs));
}

void tst_AccountAvatarActions::init()
{
    // Cases switch the network off, so it is restored before anything else runs.
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    // Each case starts from alice without avatar.
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        for (const QString &login : {u"alice"_qs, u"bob"_qs}) {
            const AccountPtr_t listed =
                facade.accountsModel().itemByIndex(facade.accountsModel().indexByLogin(login));
            // A changed copy is passed to edit() rather than the listed record being altered in
            // place. remove() and the removal binding case change records the same way.
            AccountPtr_t copy(new Model::Accounts::Base(*listed));
            copy->setIcon({});
            copy->setIconHash({});
            facade.accountsModel().edit(copy);
        }
    }));
    setCurrent(u"alice"_qs);
}

void tst_AccountAvatarActions::cleanupTestCase()
{
    // The exists() check keeps cleanup from going through owner() when no owner is there. The
    // worker is stopped before the database thread service is released.
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    DatabaseThreadService::release();
}

QString tst_AccountAvatarActions::pictureFile(const QString &name, const QImage &image)
{
    const QString path = m_work.filePath(name);
    if (!image.save(path, "PNG"))
        return {};
    return QUrl::fromLocalFile(path).toString();
}

void tst_AccountAvatarActions::setCurrent(const QString &login)
{
    QVERIFY(onFacade([login](Interactor::Interactor &facade) {
        // An empty login selects index -1, which is how the "no current account" rows leave nobody
        // signed in.
        if (login.isEmpty())
            facade.accountsModel().setCurrentIndex(-1);
        else
            facade.accountsModel().setCurrentByLogin(login);
    }));
}

AccountPtr_t tst_AccountAvatarActions::account(const QString &login) const
{
    // The list lives in this thread.
    return m_accounts->itemByIndex(m_accounts->indexByLogin(login));
}

// Labels arrive through queued delivery to receiver on this thread, in the order the worker
// emitted them. "(never ended)" is appended on timeout, so the comparison fails and shows why.
template<typename Action>
QStringList tst_AccountAvatarActions::runToEnd(Action *action, const QList<Signal<Action>> &toRecord)
{
    QStringList said;
    bool gone = false;
    // Local receiver: its connections die with it when this function returns, so signals after a
    // timeout cannot reach the dead locals.
    QObject receiver;
    for (const Signal<Action> &recorded : toRecord)
        connect(action, recorded.signal, &receiver, [&said, name = recorded.name] { said.append(name); });
    // Deleted on the worker thread after its last word, which arrives first.
    connect(action, &QObject::destroyed, &receiver, [&gone] { gone = true; });
    owner()->inqueueAction(action);
    if (!QTest::qWaitFor([&gone] { return gone; }, kCallTimeoutMs))
        said.append(u"(never ended)"_qs);
    return said;
}

QStringList tst_AccountAvatarActions::runUpdate(const QString &location)
{
    // No crop, no angle and no mirror: a 40x30 picture stays 40x30, which update() checks against
    // the stored icon.
    auto *action = new IA_AccountAvatarUpdate(location, QRect(), 0, false);
    return runToEnd<IA_AccountAvatarUpdate>(action,
                                            {{&IA_AccountAvatarUpdate::completed, u"completed"_qs},
                                             {&IA_AccountAvatarUpdate::errorOccurred, u"error"_qs}});
}

QStringList tst_AccountAvatarActions::runRemove()
{
    return runToEnd<IA_AccountAvatarRemove>(new IA_AccountAvatarRemove,
                                            {{&IA_AccountAvatarRemove::completed, u"completed"_qs},
                                             {&IA_AccountAvatarRemove::error, u"error"_qs}});
}

QStringList tst_AccountAvatarActions::runRequest()
{
    return runToEnd<IA_AccountAvatarRequest>(new IA_AccountAvatarRequest,
                                             {{&IA_AccountAvatarRequest::completed, u"completed"_qs},
                                              {&IA_AccountAvatarRequest::errorOccurred, u"error"_qs}});
}

// Each row converts a halves() picture and gives the expected size and the colour expected at the
// converted picture's left side.
void tst_AccountAvatarActions::pictureConversion_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("crop");
    QTest::addColumn<double>("angle");
    QTest::addColumn<bool>("mirror");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<QColor>("leftEdge");

    // A 400x400 crop is brought down to 375x375. The 375-wide and 300-wide rows stay unscaled, so
    // the rows expect only widths above 375 to be reduced.
    QTest::newRow("cropped, then scaled to 375") << QSize(1000, 800) << QRect(100, 100, 400, 400) << 0.0
                                                 << false << QSize(375, 375) << QColor(Qt::red);
    QTest::newRow("turned a quarter, not scaled")
        << QSize(300, 200) << QRect() << 90.0 << false << QSize(200, 300) << QColor(Qt::red);
    QTest::newRow("exactly 375 wide")
        << QSize(375, 100) << QRect() << 0.0 << false << QSize(375, 100) << QColor(Qt::red);
    // 750x300 is halved on both sides to 375x150, so the aspect ratio is kept.
    QTest::newRow("wider: scaled keeping the shape")
        << QSize(750, 300) << QRect() << 0.0 << false << QSize(375, 150) << QColor(Qt::red);
    // The expected picture is unchanged, with red still on the left. Because angle <= 0,
    // pictureConversion probes the left edge for this row.
    QTest::newRow("a negative angle turns nothing")
        << QSize(300, 200) << QRect() << -90.0 << false << QSize(300, 200) << QColor(Qt::red);
    QTest::newRow("mirrored left to right")
        << QSize(300, 200) << QRect() << 0.0 << true << QSize(300, 200) << QColor(Qt::blue);
    // Mirroring comes before cropping. Cropping 0..150 first would keep the red half and the
    // mirror would leave it red, whereas blue is expected.
    QTest::newRow("mirrored, then cropped to the left half")
        << QSize(300, 200) << QRect(0, 0, 150, 200) << 0.0 << true << QSize(150, 200) << QColor(Qt::blue);
}

void tst_AccountAvatarActions::pictureConversion()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, crop);
    QFETCH(double, angle);
    QFETCH(bool, mirror);
    QFETCH(QSize, expected);
    QFETCH(QColor, leftEdge);
    const QString location = pictureFile(u"convert.png"_qs, halves(picture.width(), picture.height()));
    const QImage converted = decoded(loadImageAndConvertToPngToBase64(location, crop, angle, mirror));
    QCOMPARE(converted.size(), expected);
    // For 300x200 the probe is pixel (0, 100). For a turned 200x300 result the other branch probes
    // (100, 0).
    if (angle <= 0)
        QCOMPARE(converted.pixelColor(0, converted.height() / 2), leftEdge);
    else // turned clockwise: the left half is on top
        QCOMPARE(converted.pixelColor(converted.width() / 2, 0), leftEdge);
}

void tst_AccountAvatarActions::update_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("current"); // login; empty: none
    QTest::addColumn<bool>("network");
    QTest::addColumn<QJsonObject>("setAnswer");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QByteArray>("hash"); // the account's fingerprint afterwards

    const QJsonObject accepted = result({{u"avatarHash"_qs, u"h-new"_qs}});
    const QJsonObject refused = rpcError(-32000, u"Avatar too large"_qs);
    QTest::newRow("uploaded") << u"a.png"_qs << u"alice"_qs << true << accepted
                              << QStringList {u"completed"_qs} << true << QByteArray("h-new");
    // completed then error: the picture is kept on alice, but the refused upload leaves her hash
    // empty.
    QTest::newRow("upload refused: the picture stays without fingerprint")
        << u"a.png"_qs << u"alice"_qs << true << refused << QStringList {u"completed"_qs, u"error"_qs} << true
        << QByteArray();
    // Without network the picture is still stored and completed comes first, but no avatarSet is
    // sent.
    QTest::newRow("no network: the picture stays without fingerprint")
        << u"a.png"_qs << u"alice"_qs << false << accepted << QStringList {u"completed"_qs, u"error"_qs}
        << false << QByteArray();
    // Only error, and nothing is stored or sent. The action's "load failed" warning is declared
    // expected below.
    QTest::newRow("no such file") << u"missing.png"_qs << u"alice"_qs << true << accepted
                                  << QStringList {u"error"_qs} << false << QByteArray();
    // alice is not current in this row, so her icon must stay as init() left it, empty.
    QTest::newRow("no current account")
        << u"a.png"_qs << QString() << true << accepted << QStringList {u"error"_qs} << false << QByteArray();
}

void tst_AccountAvatarActions::update()
{
    QFETCH(QString, file);
    QFETCH(QString, current);
    QFETCH(bool, network);
    QFETCH(QJsonObject, setAnswer);
    QFETCH(QStringList, said);
    QFETCH(bool, sent);
    QFETCH(QByteArray, hash);
    QVERIFY(m_standIn.setScenario(
        {{u"methods"_qs,
          QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)}, {u"avatarSet"_qs, setAnswer}}}}));
    // a.png is written in every row, the missing-file row included, so that row differs only in
    // the location asked for.
    QVERIFY(!pictureFile(u"a.png"_qs, halves(40, 30)).isEmpty());
    // Built by hand rather than through pictureFile, so missing.png is never created.
    const QString location = QUrl::fromLocalFile(m_work.filePath(file)).toString();
    setCurrent(current);
    if (!network)
        m_path.setState(Platform::NetworkAccessibilityBits::None);
    const qsizetype before = calls(u"avatarSet"_qs);
    // An expected warning that does not appear fails the case, so the warning is declared only for
    // this row.
    if (file == u"missing.png")
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"load failed"_qs));

    QCOMPARE(runUpdate(location), said);
    QCOMPARE(calls(u"avatarSet"_qs), before + (sent ? 1 : 0));
    const AccountPtr_t alice = account(u"alice"_qs);
    // After completed, alice's stored icon must decode to the same 40x30; otherwise it stays
    // empty, as init() left it.
    if (said.contains(u"completed"_qs))
        QCOMPARE(decoded(alice->icon()).size(), QSize(40, 30));
    else
        QVERIFY(alice->icon().isEmpty());
    QCOMPARE(alice->iconHash(), hash);
    if (sent) {
        const QJsonObject params =
            m_standIn.bodiesOf(u"avatarSet"_qs).constLast().value(u"params"_qs).toObject();
        // The upload must carry exactly the base64 bytes stored on alice, compared as Latin-1.
        QCOMPARE(params.value(u"avatarEncoded"_qs).toString().toLatin1(), alice->icon());
    }
}

// The 600 ms delay leaves time for the switch to bob, made from the completed handler, to land
// before the answer. h-late is expected on nobody.
void tst_AccountAvatarActions::updateAnswerIsBoundToTheAccountAskedFor()
{
    QVERIFY(m_standIn.setScenario(
        {{u"methods"_qs,
          QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)},
                       {u"avatarSet"_qs, answer(result({{u"avatarHash"_qs, u"h-late"_qs}}), 600)}}}}));
    const QString location = pictureFile(u"late.png"_qs, halves(40, 30));
    auto *action = new IA_AccountAvatarUpdate(location, QRect(), 0, false);
    // The switch runs on this thread within the completed slot. setCurrent then waits for its own
    // facade action before runToEnd resumes waiting.
    QObject switcher;
    // Once the picture is stored on alice, bob becomes current before the answer.
    connect(action, &IA_AccountAvatarUpdate::completed, &switcher, [this] { setCurrent(u"bob"_qs); });
    const QStringList said =
        runToEnd<IA_AccountAvatarUpdate>(action,
                                         {{&IA_AccountAvatarUpdate::completed, u"completed"_qs},
                                          {&IA_AccountAvatarUpdate::errorOccurred, u"error"_qs}});
    // Switching accounts may cut the upload short (the new session drops the
    // old one's calls); either way nothing reaches bob.
    QVERIFY2(said == QStringList {u"completed"_qs} || said == (QStringList {u"completed"_qs, u"error"_qs}),
             qPrintable(said.join(u' ')));
    // The locally stored picture survives the switch, while the late hash is dropped for both
    // accounts.
    QVERIFY(!account(u"alice"_qs)->icon().isEmpty());
    QVERIFY2(account(u"alice"_qs)->iconHash().isEmpty(), "left for alice's next synchronisation");
    QVERIFY(account(u"bob"_qs)->icon().isEmpty());
    QVERIFY(account(u"bob"_qs)->iconHash().isEmpty());
}

// The said column holds one label, since every removal row expects exactly one outcome.
void tst_AccountAvatarActions::remove_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("network");
    QTest::addColumn<QJsonObject>("removeAnswer");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("sent");

    QTest::newRow("removed") << u"alice"_qs << true << result({{u"success"_qs, true}}) << u"completed"_qs
                             << true;
    QTest::newRow("refused") << u"alice"_qs << true << rpcError(-32000, u"Server error"_qs) << u"error"_qs
                             << true;
    // A reply with success false counts as a failure even though the call itself was answered.
    QTest::newRow("not confirmed") << u"alice"_qs << true << result({{u"success"_qs, false}}) << u"error"_qs
                                   << true;
    QTest::newRow("no network") << u"alice"_qs << false << result({{u"success"_qs, true}}) << u"error"_qs
                                << false;
    QTest::newRow("no current account")
        << QString() << true << result({{u"success"_qs, true}}) << u"error"_qs << false;
}

// alice gets an icon and hash before every row, so a removal is visible as both becoming empty and
// a failure as both kept.
void tst_AccountAvatarActions::remove()
{
    QFETCH(QString, current);
    QFETCH(bool, network);
    QFETCH(QJsonObject, removeAnswer);
    QFETCH(QString, said);
    QFETCH(bool, sent);
    QVERIFY(m_standIn.setScenario(
        {{u"methods"_qs,
          QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)}, {u"avatarRemove"_qs, removeAnswer}}}}));
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        AccountPtr_t alice(new Model::Accounts::Base(
            *facade.accountsModel().itemByIndex(facade.accountsModel().indexByLogin(u"alice"_qs))));
        alice->setIcon("UElD");
        alice->setIconHash("h1");
        facade.accountsModel().edit(alice);
    }));
    setCurrent(current);
    if (!network)
        m_path.setState(Platform::NetworkAccessibilityBits::None);
    const qsizetype before = calls(u"avatarRemove"_qs);

    QCOMPARE(runRemove(), QStringList {said});
    QCOMPARE(calls(u"avatarRemove"_qs), before + (sent ? 1 : 0));
    // Only completed clears the icon and hash. In every error row, including the one with no
    // current account, alice's values stay.
    const bool removed = said == u"completed";
    QCOMPARE(account(u"alice"_qs)->icon(), removed ? QByteArray() : QByteArray("UElD"));
    QCOMPARE(account(u"alice"_qs)->iconHash(), removed ? QByteArray() : QByteArray("h1"));
}

// bob is given his own icon and hash, so a removal wrongly applied to him would show.
void tst_AccountAvatarActions::removalAnswerIsBoundToTheAccountAskedFor()
{
    QVERIFY(m_standIn.setScenario(
        {{u"methods"_qs,
          QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)},
                       {u"avatarRemove"_qs, answer(result({{u"success"_qs, true}}), 600)}}}}));
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        AccountPtr_t bob(new Model::Accounts::Base(
            *facade.accountsModel().itemByIndex(facade.accountsModel().indexByLogin(u"bob"_qs))));
        bob->setIcon("Qk9C");
        bob->setIconHash("hb");
        facade.accountsModel().edit(bob);
    }));
    const qsizetype before = calls(u"avatarRemove"_qs);
    auto *action = new IA_AccountAvatarRemove;
    QStringList said;
    QObject receiver;
    bool gone = false;
    connect(action, &IA_AccountAvatarRemove::completed, &receiver, [&said] { said.append(u"completed"_qs); });
    connect(action, &IA_AccountAvatarRemove::error, &receiver, [&said] { said.append(u"error"_qs); });
    connect(action, &QObject::destroyed, &receiver, [&gone] { gone = true; });
    owner()->inqueueAction(action);
    QTRY_COMPARE_WITH_TIMEOUT(calls(u"avatarRemove"_qs), before + 1, kCallTimeoutMs);
    // Bound to alice, who is no longer current when the answer comes: bob
    // keeps his picture.
    setCurrent(u"bob"_qs);
    QVERIFY(QTest::qWaitFor([&gone] { return gone; }, kCallTimeoutMs));
    // Error only, and bob's values must be untouched.
    QCOMPARE(said, QStringList {u"error"_qs});
    QCOMPARE(account(u"bob"_qs)->icon(), QByteArray("Qk9C"));
    QCOMPARE(account(u"bob"_qs)->iconHash(), QByteArray("hb"));
}

// Three requests in a row: one answered, one with no network, one with nobody current. Each must
// end with exactly one label.
void tst_AccountAvatarActions::requestEndsWithItsSynchronisation()
{
    QVERIFY(m_standIn.setScenario(
        {{u"methods"_qs,
          QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)},
                       {u"avatarGet"_qs,
                        result({{u"avatarEncoded"_qs, u"UElD"_qs}, {u"avatarHash"_qs, u"h7"_qs}})}}}}));
    // The avatarGet reply's hash h7 must end up on alice.
    QCOMPARE(runRequest(), QStringList {u"completed"_qs});
    QCOMPARE(account(u"alice"_qs)->iconHash(), QByteArray("h7"));

    // Fingerprints agree and the network is gone: the check never answers.
    m_path.setState(Platform::NetworkAccessibilityBits::None);
    QCOMPARE(runRequest(), QStringList {u"error"_qs});
    // The network is restored before the third request, so only the missing current account
    // explains its error.
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);

    // Nobody signed in: nothing to synchronise.
    setCurrent(QString());
    QCOMPARE(runRequest(), QStringList {u"error"_qs});
}

// Two requests are queued back to back against a 300 ms answer. The labels carry each request's
// index so the two can be told apart.
void tst_AccountAvatarActions::laterRequestEndsTheEarlierOne()
{
    QVERIFY(m_standIn.setScenario(
        {{u"methods"_qs,
          QJsonObject {
              {u"getToken"_qs, tokenAnswer(u"T1"_qs)},
              {u"avatarGet"_qs,
               answer(result({{u"avatarEncoded"_qs, u"UElD"_qs}, {u"avatarHash"_qs, u"h8"_qs}}), 300)}}}}));
    QStringList said;
    QObject receiver;
    // Counts destroyed signals. The wait ends only when both actions are gone, so no late label is
    // missed.
    int gone = 0;
    for (int i = 0; i < 2; ++i) {
        auto *action = new IA_AccountAvatarRequest;
        connect(action, &IA_AccountAvatarRequest::completed, &receiver,
                [&said, i] { said.append(u"completed %1"_qs.arg(i)); });
        connect(action, &IA_AccountAvatarRequest::errorOccurred, &receiver,
                [&said, i] { said.append(u"error %1"_qs.arg(i)); });
        connect(action, &QObject::destroyed, &receiver, [&gone] { ++gone; });
        owner()->inqueueAction(action);
    }
    QVERIFY(QTest::qWaitFor([&gone] { return gone == 2; }, kCallTimeoutMs));
    // The extra parentheses keep the braced list's comma from splitting the macro arguments.
    QCOMPARE(said, (QStringList {u"error 0"_qs, u"completed 1"_qs}));
}

// The callback records its thread, which shows that it runs on the test thread owning receiver and
// not on the worker.
void tst_AccountAvatarActions::informerFollowsTheManagerUntilTheReceiverGoes()
{
    auto receiver = std::make_unique<QObject>();
    QList<QThread *> calls;
    owner()->inqueueAction(new IA_AccountAvatarUpdatedInformer(
        receiver.get(), [&calls] { calls.append(QThread::currentThread()); }));
    // drainQueue makes sure the informer has been set up before its callback is checked for not
    // having fired yet.
    QVERIFY(drainQueue());
    QVERIFY(calls.isEmpty());
    QVERIFY(onFacade([](Interactor::Interactor &facade) { emit facade.accountAvatarManager().updated(); }));
    QTRY_COMPARE_WITH_TIMEOUT(calls, QList<QThread *> {QThread::currentThread()}, kCallTimeoutMs);

    // Deleting the receiver must end the subscription: after a second updated and a drain, the
    // count stays 1.
    receiver.reset();
    QVERIFY(onFacade([](Interactor::Interactor &facade) { emit facade.accountAvatarManager().updated(); }));
    QVERIFY(drainQueue());
    QCOMPARE(calls.size(), 1);
}

// The avatarGetList reply carries an empty list, because only what is sent is checked.
void tst_AccountAvatarActions::colleagueAvatarIsAskedFor()
{
    QVERIFY(m_standIn.setScenario(
        {{u"methods"_qs,
          QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)},
                       {u"avatarGetList"_qs, result({{u"avatar_list"_qs, QJsonObject()}})}}}}));
    ContactsModel_ref_union *contacts = nullptr;
    QVERIFY(onFacade([&contacts](Interactor::Interactor &facade) { contacts = &facade.contactsModel(); }));
    // The identity pairs the kind as quint8 with the id text "77". The request is expected to send
    // it as the number 77 in workplace_id.
    const Model::Contacts::Identity colleague {quint8(Model::Contacts::Kinds::Workplace), u"77"_qs};
    Model::Contacts::ContactPtr_t record =
        Model::Contacts::Factory::create(Model::Contacts::Kinds::Workplace);
    record->setId(colleague.second);
    // The colleague must be in the contacts model for a request to be sent at all.
    QVERIFY(contacts->add(record, ContactsModel_ref::Undefined));
    const qsizetype before = calls(u"avatarGetList"_qs);

    owner()->inqueueAction(new IA_OfficeContactsAvatarsUpdate(colleague, true));
    QTRY_COMPARE_WITH_TIMEOUT(calls(u"avatarGetList"_qs), before + 1, kCallTimeoutMs);
    QCOMPARE(m_standIn.bodiesOf(u"avatarGetList"_qs)
                 .constLast()
                 .value(u"params"_qs)
                 .toObject()
                 .value(u"workplace_id"_qs),
             QJsonValue(QJsonArray {77}));

    // Nobody of the list: nothing is sent.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"contact not found for identity"_qs));
    owner()->inqueueAction(
        new IA_OfficeContactsAvatarsUpdate({quint8(Model::Contacts::Kinds::Workplace), u"404"_qs}, true));
    // The drain lets the action run and report before the fixed wait.
    QVERIFY(drainQueue());
    // A fixed wait: proves that nothing is sent for a contact not listed.
    QTest::qWait(200);
    QCOMPARE(calls(u"avatarGetList"_qs), before + 1);
}

// Runs the private slots in declaration order under a QCoreApplication. init() runs before each
// case and cleanupTestCase once at the end.
QTEST_GUILESS_MAIN(tst_AccountAvatarActions)
#include "tst_accountavataractions.moc"
