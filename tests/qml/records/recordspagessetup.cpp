#include "recordspagessetup.h"

#include "../../interactor/actionqueuetesting.h"
#include "../../webapi/webapitestsupport.h"
#include "accountsmodel.h"

#include <QJsonArray>
#include <QQmlContext>
#include <QQmlEngine>

RecordsStandIn::RecordsStandIn(StandInProcess &process, QObject *parent)
    : QObject(parent)
    , m_process(process)
{ }

bool RecordsStandIn::answer(const QVariantMap &methods, const QVariantMap &paths)
{
    QJsonObject all = QJsonObject::fromVariantMap(methods);
    // Inserted after the test's methods, so it replaces any getToken the test gives: sign-in
    // always gets token "T1".
    all.insert(QStringLiteral("getToken"), WebApiTest::tokenAnswer(QStringLiteral("T1")));
    return m_process.setScenario(
        {{QStringLiteral("methods"), all}, {QStringLiteral("paths"), QJsonObject::fromVariantMap(paths)}});
}

QString RecordsStandIn::address(const QString &path) const
{
    return m_process.baseUrl().resolved(QUrl(path)).toString();
}

int RecordsStandIn::callsOf(const QString &method) const
{
    return int(m_process.bodiesOf(method).size());
}

bool RecordsStandIn::useAccount(bool administrator, const QString &billing)
{
    const Model::Accounts::Base::Type type =
        administrator ? Model::Accounts::Base::USER_TYPE_ADMIN : Model::Accounts::Base::USER_TYPE_USER;
    // Checks on the facade whether the current account has both the wanted type and the wanted
    // billing.
    const auto applied = [type, billing] {
        bool done = false;
        ActionQueueTesting::onFacade([&done, type, billing](Interactor::Interactor &facade) {
            const Model::Accounts::AccountPtr_t current = facade.accountsModel().currentItemCopy();
            done = current && current->type() == type && current->billing() == billing;
        });
        return done;
    };
    // The account controller edits the account too while it signs in: edit
    // again until the change holds; the list takes it in its own thread.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const bool edited = ActionQueueTesting::onFacade([type, billing](Interactor::Interactor &facade) {
            AccountsModel &accounts = facade.accountsModel();
            // With no current account, a stored one with id 1 is added and made current, then
            // edited like any other.
            if (!accounts.currentItemCopy()) {
                auto account = Model::Accounts::AccountPtr_t::create();
                account->setId(1);
                account->setLogin(QStringLiteral("olga@company.test"));
                account->setName(QStringLiteral("Olga Own"));
                account->setWorkplaceId(QStringLiteral("10"));
                account->setSipLogin(QStringLiteral("sip-own"));
                accounts.add(account);
                accounts.setCurrent(account);
            }
            const Model::Accounts::AccountPtr_t copy = accounts.currentItemCopy();
            copy->setType(type);
            copy->setBilling(billing);
            accounts.edit(copy);
        });
        // If the work could not run, the attempts stop at once with false.
        if (!edited)
            return false;
        // Each attempt waits up to 2 s for the list to take the edit; after 5 attempts, about 10
        // s, the result is false.
        if (QTest::qWaitFor(applied, 2000))
            return true;
    }
    return false;
}

RecordsPagesSetup::RecordsPagesSetup() = default;

RecordsPagesSetup::~RecordsPagesSetup() = default;

void RecordsPagesSetup::applicationAvailable()
{
    m_path = std::make_unique<Platform::FakeNetworkPath>();
    if (!m_work.isValid() || !WebApiTest::startStandIn(m_process, m_work.path(), *m_path))
        qFatal("The operator stand-in did not start: %s", qPrintable(m_process.errorText()));
    m_base.applicationAvailable();
    m_standIn = std::make_unique<RecordsStandIn>(m_process);
    if (!m_standIn->answer({})
        || !ActionQueueTesting::signInFacadeClient(QStringLiteral("olga"), QStringLiteral("s3cret-pass"))
        || !m_standIn->useAccount(true, QStringLiteral("zel")))
        qFatal("The facade could not sign in at the stand-in");
}

void RecordsPagesSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    m_base.qmlEngineAvailable(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("standIn"), m_standIn.get());
}

void RecordsPagesSetup::cleanupTestCase()
{
    m_base.cleanupTestCase();
    Platform::NetworkAccessibility::setImplFactory({});
    m_process.stop();
}
