/*
 * Starts a StandInProcess for the workplace pages' tests, signs the facade's web client in to its
 * demo company, and gives QML a WorkplaceStandIn as the context property standIn. Quick Test calls
 * WorkplacePagesSetup's hooks in order. applicationAvailable starts the process over a
 * FakeNetworkPath, readies the base QmlTestSetup, signs in and makes the administrator's account
 * current. qmlEngineAvailable sets the context property, and cleanupTestCase tears everything
 * down. WorkplaceStandIn keeps a reference to the setup's process. Its account edits run on the
 * facade through ActionQueueTesting and are then polled until the accounts list shows them.
 */
#include "workplacepagessetup.h"

#include "../../interactor/actionqueuetesting.h"
#include "../../webapi/webapitestsupport.h"
#include "accountsmodel.h"

#include <QJsonArray>
#include <QQmlContext>
#include <QQmlEngine>

namespace {
// The demo company's administrator and the workplace it signs in to.
const QString kAdministrator = QStringLiteral("admin@demo.zel.test");
const QString kAdministratorPassword = QStringLiteral("Demo-admin-1");
const QString kAdministratorWorkplace = QStringLiteral("8589934593");
} // namespace

WorkplaceStandIn::WorkplaceStandIn(StandInProcess &process, QObject *parent)
    : QObject(parent)
    , m_process(process)
{ }

bool WorkplaceStandIn::answer(const QVariantMap &faults)
{
    // Every call sends demo and keepCompany together with the methods, and faults become that
    // methods object as JSON. With the default empty map, no method is overridden. The result is
    // whatever setScenario reports.
    return m_process.setScenario({{QStringLiteral("demo"), true},
                                  {QStringLiteral("keepCompany"), true},
                                  {QStringLiteral("methods"), QJsonObject::fromVariantMap(faults)}});
}

int WorkplaceStandIn::release(const QString &name)
{
    return m_process.release(name);
}

QVariantList WorkplaceStandIn::paramsOf(const QString &method) const
{
    // A recorded body without params gives an empty map, so the list still holds one entry per
    // call.
    QVariantList all;
    const QList<QJsonObject> bodies = m_process.bodiesOf(method);
    for (const QJsonObject &body : bodies)
        all << body.value(QStringLiteral("params")).toObject().toVariantMap();
    return all;
}

QStringList WorkplaceStandIn::calledMethods() const
{
    // A request with no method string gives an empty text, so the list stays one entry per
    // request.
    QStringList methods;
    const QJsonArray requests = m_process.requests();
    for (const QJsonValue &request : requests)
        methods << request.toObject().value(QStringLiteral("method")).toString();
    return methods;
}

bool WorkplaceStandIn::useOwnAccount()
{
    // Success is judged only on the workplace id and the admin type; the other fields are written
    // but not checked.
    return editCurrentAccount(
        [](Model::Accounts::Base &account) {
            // The account controller signs the current account in: with its
            // password, the demo company lets it.
            account.setLogin(kAdministrator);
            account.setPassword(kAdministratorPassword);
            account.setName(QStringLiteral("Olga Petrova"));
            account.setPosition(QStringLiteral("Director"));
            account.setExtensionNumber(QStringLiteral("101"));
            account.setClientNumber(QStringLiteral("+74951230100"));
            account.setWorkplaceId(kAdministratorWorkplace);
            account.setSipLogin(QStringLiteral("74951230101"));
            account.setType(Model::Accounts::Base::USER_TYPE_ADMIN);
            // Only a DEMO kind, as left by useDemoAccount, is changed; any other kind stays as it
            // was.
            if (account.kind() == Model::Accounts::Base::DEMO)
                account.setKind(Model::Accounts::Base::NOT_VERIFIED);
            account.setBilling(QStringLiteral("zel"));
        },
        [](const Model::Accounts::Base &account) {
            return account.workplaceId() == kAdministratorWorkplace
                && account.type() == Model::Accounts::Base::USER_TYPE_ADMIN;
        });
}

bool WorkplaceStandIn::useDemoAccount()
{
    // This holds only when the kind is DEMO and the workplace id is empty; useOwnAccount sets both
    // back.
    return editCurrentAccount(
        [](Model::Accounts::Base &account) {
            account.setKind(Model::Accounts::Base::DEMO);
            account.setWorkplaceId(QString());
        },
        [](const Model::Accounts::Base &account) {
            return account.kind() == Model::Accounts::Base::DEMO && account.workplaceId().isEmpty();
        });
}

bool WorkplaceStandIn::editCurrentAccount(const std::function<void(Model::Accounts::Base &)> &change,
                                          const std::function<bool(const Model::Accounts::Base &)> &holds)
{
    // Reads the current account on every poll; done stays false while there is no current account.
    const auto applied = [&holds] {
        bool done = false;
        ActionQueueTesting::onFacade([&done, &holds](Interactor::Interactor &facade) {
            const Model::Accounts::AccountPtr_t current = facade.accountsModel().currentItemCopy();
            done = current && holds(*current);
        });
        return done;
    };
    // The account controller may edit the account while it signs in: edit
    // again until the change holds; the list takes it in its own thread.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const bool edited = ActionQueueTesting::onFacade([&change](Interactor::Interactor &facade) {
            AccountsModel &accounts = facade.accountsModel();
            const Model::Accounts::AccountPtr_t current = accounts.currentItemCopy();
            // With no current account, change goes into a new account, which gets id 1, is added
            // and is made current. Otherwise the changed account goes back through edit.
            const Model::Accounts::AccountPtr_t account =
                current ? current : Model::Accounts::AccountPtr_t::create();
            change(*account);
            if (current) {
                accounts.edit(account);
            } else {
                account->setId(1);
                accounts.add(account);
                accounts.setCurrent(account);
            }
        });
        // A failed facade call ends the attempts at once; only an edit that does not take is tried
        // again.
        if (!edited)
            return false;
        if (QTest::qWaitFor(applied, 2000))
            return true;
    }
    return false;
}

WorkplacePagesSetup::WorkplacePagesSetup() = default;

WorkplacePagesSetup::~WorkplacePagesSetup() = default;

void WorkplacePagesSetup::applicationAvailable()
{
    // The path is made before startStandIn, which is given it. m_work must be valid as well: an
    // unusable temporary folder counts as a failed start.
    m_path = std::make_unique<Platform::FakeNetworkPath>();
    if (!m_work.isValid() || !WebApiTest::startStandIn(m_process, m_work.path(), *m_path))
        qFatal("The operator stand-in did not start: %s", qPrintable(m_process.errorText()));
    // The base setup is readied only after the process runs, and m_standIn exists before
    // useOwnAccount is called on it. Any failure here ends the whole run through qFatal.
    m_base.applicationAvailable();
    m_standIn = std::make_unique<WorkplaceStandIn>(m_process);
    // Unlike answer(), this first scenario sets no keepCompany.
    if (!m_process.setScenario({{QStringLiteral("demo"), true}})
        || !ActionQueueTesting::signInFacadeClient(kAdministrator, kAdministratorPassword))
        qFatal("The facade could not sign in to the demo company");
    if (!m_standIn->useOwnAccount())
        qFatal("The demo administrator's account did not become the current one");
}

void WorkplacePagesSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    m_base.qmlEngineAvailable(engine);
    // applicationAvailable has already made m_standIn. The setup owns it, and the context only
    // points to it.
    engine->rootContext()->setContextProperty(QStringLiteral("standIn"), m_standIn.get());
}

void WorkplacePagesSetup::cleanupTestCase()
{
    // The base setup is cleaned up first. The network accessibility factory is then emptied, and
    // the process is stopped last.
    m_base.cleanupTestCase();
    Platform::NetworkAccessibility::setImplFactory({});
    m_process.stop();
}
