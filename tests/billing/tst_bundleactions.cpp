// The bundle actions through the queue and the worker thread, against the
// facade's bundles manager and the operator stand-in: a subscriber learns
// the manager's state at once and every change after, for as long as it
// lives, and a request goes to the manager.
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "mainthreadlog.h"
#include "mybundleconnector.h"
#include "requestcustomerbundle.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>

using namespace WebApiTest;
using namespace ActionQueueTesting;
using namespace Interactor::Action;

namespace {

QJsonObject bundle(const QString &name)
{
    return {{u"name"_qs, name}, {u"title"_qs, name.toUpper()}, {u"transfer"_qs, true}};
}

// One subscriber: what it was told, as "<state> <current>/<next>".
class Subscriber
{
public:
    Subscriber()
        : m_context(std::make_unique<QObject>())
    {
        owner()->inqueueAction(new IA_MyBundleConnector(
            m_context.get(),
            [this](Bundle::BundlePtr current, Bundle::BundlePtr next, BundlesManager::State state) {
                told << QStringLiteral("%1 %2/%3")
                            .arg(int(state))
                            .arg(current ? current->title() : u"-"_qs, next ? next->title() : u"-"_qs);
            }));
    }

    void leave() { m_context.reset(); }

    QStringList told;

private:
    std::unique_ptr<QObject> m_context;
};

} // namespace

class tst_BundleActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // In this order: the facade's manager keeps its state from one to the next.
    void subscriberLearnsTheStateAtOnceThenEveryChange();
    void subscriberGoneHearsNothing();

private:
    std::optional<MainThreadLog> m_log;
    bool answer(const QJsonValue &bundleAnswer);

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_BundleActions::initTestCase()
{
    m_log.emplace();
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
    QVERIFY(answer(QJsonValue()));
    QVERIFY(signInFacadeClient(u"alice"_qs, u"s3cret-pass"_qs));
}

void tst_BundleActions::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    Platform::NetworkAccessibility::setImplFactory({});
}

bool tst_BundleActions::answer(const QJsonValue &bundleAnswer)
{
    QJsonObject methods {{u"getToken"_qs, tokenAnswer(u"T1"_qs)}};
    if (!bundleAnswer.isUndefined() && !bundleAnswer.isNull())
        methods.insert(u"getCustomerBundle"_qs, bundleAnswer);
    return m_standIn.setScenario({{u"methods"_qs, methods}});
}

void tst_BundleActions::subscriberLearnsTheStateAtOnceThenEveryChange()
{
    QJsonObject held =
        result({{u"currentBundle"_qs, bundle(u"basic"_qs)}, {u"nextBundle"_qs, bundle(u"pro"_qs)}});
    held.insert(u"hold"_qs, u"bundle"_qs);
    QVERIFY(answer(held));

    // Nothing asked yet.
    Subscriber early;
    QVERIFY(drainQueue());
    QCOMPARE(early.told, QStringList {u"0 -/-"_qs});

    owner()->inqueueAction(new IA_RequestCustomerBundle);
    QTRY_COMPARE_WITH_TIMEOUT(early.told.size(), 2, kTimeoutMs);
    QCOMPARE(early.told.at(1), u"1 -/-"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(u"getCustomerBundle"_qs).size(), 1, kTimeoutMs);

    // Joining while the request is out: no bundles yet, loading.
    Subscriber late;
    QVERIFY(drainQueue());
    QCOMPARE(late.told, QStringList {u"1 -/-"_qs});

    QCOMPARE(m_standIn.release(u"bundle"_qs), 1);
    QTRY_COMPARE_WITH_TIMEOUT(late.told.size(), 2, kTimeoutMs);
    QCOMPARE(late.told.at(1), u"2 BASIC/PRO"_qs);
    QCOMPARE(early.told, (QStringList {u"0 -/-"_qs, u"1 -/-"_qs, u"2 BASIC/PRO"_qs}));
}

// A subscriber whose screen has gone is told nothing, whether it went before
// the subscription ran or after.
void tst_BundleActions::subscriberGoneHearsNothing()
{
    QVERIFY(
        answer(result({{u"currentBundle"_qs, bundle(u"start"_qs)}, {u"nextBundle"_qs, QJsonValue::Null}})));
    Subscriber before;
    before.leave();
    Subscriber after;
    QVERIFY(drainQueue());
    QCOMPARE(after.told, QStringList {u"2 BASIC/PRO"_qs});
    after.leave();
    Subscriber staying;

    owner()->inqueueAction(new IA_RequestCustomerBundle);
    QTRY_COMPARE_WITH_TIMEOUT(staying.told.size(), 3, kTimeoutMs);
    QCOMPARE(staying.told.at(2), u"2 START/START"_qs);
    QVERIFY(drainQueue());
    QVERIFY(before.told.isEmpty());
    QCOMPARE(after.told, QStringList {u"2 BASIC/PRO"_qs});
}

QTEST_GUILESS_MAIN(tst_BundleActions)
#include "tst_bundleactions.moc"
