// The contact actions that outlive their run: subscriptions to the company
// list, to one contact, to the address-book permission, to the loading flags
// and to the workplaces loader, the reload they gate, and the filtered model
// handed to the caller's thread while the worker thread changes the list.
#include "../interactor/actionqueuetesting.h"
#include "accountsmodel.h"
#include "contactfactory.h"
#include "contactsmodel_ref_union.h"
#include "contactsmodelupdatednotifierconnector.h"
#include "contactupdatednotifierconnector.h"
#include "databasethreadservice.h"
#include "fakenetworkpath.h"
#include "filteredcontactsmodelrequestor.h"
#include "interactor.h"
#include "kovworkplacesloader.h"
#include "kovworkplacesloaderconnector.h"
#include "kovworkplacesreload.h"
#include "officecontactsloadingprocessconnector.h"
#include "officecontactsloadingprocessinformer.h"
#include "permissions.h"
#include "permissionscontactsgrantedobserver.h"
#include "permissionsimplbase.h"
#include "testenvironment.h"

#include <QAbstractItemModelTester>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>

using namespace Interactor::Action;
using namespace ActionQueueTesting;
using Model::Contacts::ContactPtr_t;
using Model::Contacts::Identity;
using Model::Contacts::Kinds;
using Platform::PermissionKind;
using Platform::PermissionState;

namespace {

// Rows the list holds besides the test's colleagues. initTestCase expects 2 + 4 = 6.
constexpr int kServiceContacts = 4;

// A Workplace-kind contact whose id is the number as text, so its identity is (Workplace, "id").
ContactPtr_t colleague(int id, const QString &name)
{
    ContactPtr_t contact = Model::Contacts::Factory::create(Kinds::Workplace);
    contact->setId(QString::number(id));
    contact->setName(name);
    return contact;
}

// The address-book permission stays undecided until the test answers.
class ContactsDecidedLater : public Platform::Private::PermissionsImplBase
{
public:
    // Only the Contacts kind follows the field below. Every other kind reports Granted.
    PermissionState kindState(PermissionKind kind) const override
    {
        return kind == PermissionKind::Contacts ? contacts : PermissionState::Granted;
    }
    // Keeps the answer instead of calling it, so the test chooses when and how to answer. A later
    // request replaces any unanswered one.
    void requestKindState(PermissionKind, Answer answer) override { pending = std::move(answer); }

    // Starts undecided, so the first Granted is a change away from NotDetermined.
    PermissionState contacts = PermissionState::NotDetermined;
    Answer pending;
};

// A search model as the screens make them: the rows whose name holds the text.
class NameSearch : public QSortFilterProxyModel
{
public:
    // Case-insensitive fixed text: "an" matches "Ann" and "Dan 101" but not "Eve 100".
    explicit NameSearch(const QString &searchText)
    {
        setFilterFixedString(searchText);
        setFilterCaseSensitivity(Qt::CaseInsensitive);
    }

    // The role can only be chosen once a source exists, because its role names come from the
    // source. If there is no "fullname" role, Qt::DisplayRole is used.
    void setSourceModel(QAbstractItemModel *source) override
    {
        QSortFilterProxyModel::setSourceModel(source);
        setFilterRole(source->roleNames().key("fullname", Qt::DisplayRole));
    }
};

} // namespace

// Slots share one facade, account and contact list made in initTestCase, so each slot puts the
// list back the way it found it.
class tst_ContactSubscriptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void listChangesReachTheContextUntilItGoes();
    void contactNotifierHearsEachContact_data();
    void contactNotifierHearsEachContact();
    void permissionGrantIsReportedOnceAfterUndecided();
    void loadingFlagsFollowTheFetch();
    void loaderStateComesFirstThenEveryChange();
    void reloadOnlyAfterTheLastNetworkLoadEnded_data();
    void reloadOnlyAfterTheLastNetworkLoadEnded();
    void filteredModelFollowsWorkerThreadChanges();

private:
    // Replaces the colleague's record, from the worker thread, as the
    // facade's services do.
    bool renameOnWorker(int id, const QString &name);

    // Set on the worker thread inside initTestCase. Later used from the test thread for direct
    // calls and checks.
    ContactsModel_ref_union *m_contacts = nullptr;
    KovWorkplacesLoader *m_loader = nullptr;
    // Captured when the permissions factory builds its impl, so the test can answer requests
    // itself.
    ContactsDecidedLater *m_permissions = nullptr;
    // Starts with no accessibility bits, so no network path is available.
    Platform::FakeNetworkPath m_path {Platform::NetworkAccessibilityBits::None};
};

void tst_ContactSubscriptions::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(u"zel.database.debug=false"_qs);
    // Both factories are installed before the facade runs, so the facade's objects are built from
    // them.
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    Platform::Permissions::setImplFactory([this] {
        auto impl = std::make_unique<ContactsDecidedLater>();
        m_permissions = impl.get();
        return impl;
    });
    QVERIFY(onFacade([this](Interactor::Interactor &facade) {
        // A web-API account, whose list may be fetched (the network is
        // absent). Current before the account controller exists, which then
        // starts no sign-in that would move the loader under the tests.
        auto account = Model::Accounts::AccountPtr_t::create();
        account->setLogin(u"owner@example.invalid"_qs);
        account->setPassword(u"secret"_qs);
        account->setId(7);
        facade.accountsModel().add(account);
        facade.accountsModel().setCurrent(account);
        m_contacts = &facade.contactsModel();
        m_loader = &facade.kovWorkplacesLoader();
        // Called so the factory runs now and m_permissions is set before the check below.
        facade.permissions();
    }));
    QVERIFY(m_contacts && m_loader && m_permissions);
    // Undefined adds to the main member.
    QVERIFY(m_contacts->add(colleague(11, u"Ann"_qs), ContactsModel_ref::Undefined));
    QVERIFY(m_contacts->add(colleague(12, u"Bob"_qs), ContactsModel_ref::Undefined));
    // Waits up to kTimeoutMs for the two colleagues plus the four service contacts.
    QTRY_COMPARE_WITH_TIMEOUT(m_contacts->rowCount(), 2 + kServiceContacts, kTimeoutMs);
}

void tst_ContactSubscriptions::cleanupTestCase()
{
    // Stops the worker thread only if an owner was ever created, allowing up to 10 s.
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    DatabaseThreadService::release();
    // Clears the factory so this test's impl is not used after the suite ends.
    Platform::Permissions::setImplFactory({});
}

bool tst_ContactSubscriptions::renameOnWorker(int id, const QString &name)
{
    // Returns what onFacade returns for running the lambda on the facade.
    return onFacade([id, name](Interactor::Interactor &facade) {
        const ContactPtr_t listed =
            facade.contactsModel().contactByIdentity({quint8(Kinds::Workplace), QString::number(id)});
        // The listed contact is not modified. A renamed clone is handed to updateContact instead.
        const ContactPtr_t changed(listed->clone());
        changed->setName(name);
        // Gives the clone the model's thread before it is handed to the model.
        changed->moveToThread(facade.contactsModel().thread());
        facade.contactsModel().updateContact(changed);
    });
}

void tst_ContactSubscriptions::listChangesReachTheContextUntilItGoes()
{
    auto context = std::make_unique<QObject>();
    int listChanges = 0;
    int resets = 0;
    QList<Identity> changed;
    QList<QThread *> threads;
    // Queued actions only run when drainQueue runs them.
    owner()->inqueueAction(new IA_ContactsModelUpdatedNotifierConnector(context.get(), [&] {
        ++listChanges;
        threads.append(QThread::currentThread());
    }));
    owner()->inqueueAction(new IA_ContactUpdatedNotifierConnector(
        context.get(), [&resets] { ++resets; },
        [&changed](const Identity &identity) { changed.append(identity); }));
    QVERIFY(drainQueue());
    // Subscribing by itself reports no change.
    QCOMPARE(listChanges, 0);

    QVERIFY(renameOnWorker(12, u"Bobby"_qs));
    QTRY_COMPARE_WITH_TIMEOUT(listChanges, 1, kTimeoutMs);
    QCOMPARE(changed, QList<Identity> {Identity(quint8(Kinds::Workplace), u"12"_qs)});
    // The callback ran on this test thread.
    QCOMPARE(threads, QList<QThread *> {QThread::currentThread()});
    QCOMPARE(resets, 0);

    // Destroying the context must end both subscriptions, so the counts below stay where they are.
    context.reset();
    QVERIFY(renameOnWorker(12, u"Robert"_qs));
    QVERIFY(drainQueue());
    QCOMPARE(listChanges, 1);
    QCOMPARE(changed.size(), 1);

    // A context gone before the run subscribes nothing.
    auto shortLived = std::make_unique<QObject>();
    int late = 0;
    owner()->inqueueAction(
        new IA_ContactsModelUpdatedNotifierConnector(shortLived.get(), [&late] { ++late; }));
    // The context is destroyed before the queued action runs, so the action subscribes nothing.
    shortLived.reset();
    QVERIFY(renameOnWorker(11, u"Anna"_qs));
    QVERIFY(drainQueue());
    QCOMPARE(late, 0);
}

namespace {
// Passed through the data table as int, then converted back in the test function.
enum class ListChange { Add, Edit, Remove };
}

void tst_ContactSubscriptions::contactNotifierHearsEachContact_data()
{
    QTest::addColumn<int>("changeNumber");
    QTest::addColumn<QList<Identity>>("expected");
    const Identity newcomer(quint8(Kinds::Workplace), u"31"_qs);
    QTest::newRow("a colleague added") << int(ListChange::Add) << QList<Identity> {newcomer};
    QTest::newRow("a colleague edited")
        << int(ListChange::Edit) << QList<Identity> {Identity(quint8(Kinds::Workplace), u"12"_qs)};
    // A removal is heard under the identity of the contact that was removed.
    QTest::newRow("a colleague removed") << int(ListChange::Remove) << QList<Identity> {newcomer};
}

void tst_ContactSubscriptions::contactNotifierHearsEachContact()
{
    QFETCH(int, changeNumber);
    const auto change = ListChange(changeNumber);
    const Identity newcomer(quint8(Kinds::Workplace), u"31"_qs);
    if (change == ListChange::Remove)
        QVERIFY(m_contacts->add(colleague(31, u"Cat"_qs), ContactsModel_ref::Undefined));
    QVERIFY(drainQueue());

    QObject context;
    int resets = 0;
    QList<Identity> heard;
    owner()->inqueueAction(new IA_ContactUpdatedNotifierConnector(
        &context, [&resets] { ++resets; }, [&heard](const Identity &identity) { heard.append(identity); }));
    QVERIFY(drainQueue());

    switch (change) {
    case ListChange::Add:
        QVERIFY(onFacade([](Interactor::Interactor &facade) {
            facade.contactsModel().add(colleague(31, u"Cat"_qs), ContactsModel_ref::Undefined);
        }));
        break;
    case ListChange::Edit:
        QVERIFY(renameOnWorker(12, u"Bobby"_qs));
        break;
    case ListChange::Remove:
        QVERIFY(onFacade([newcomer](Interactor::Interactor &facade) {
            facade.contactsModel().deleteContact(newcomer, ContactsModel_ref::Undefined);
        }));
        break;
    }
    QFETCH(QList<Identity>, expected);
    // Exactly one identity, the one that changed, must be heard, and no reset.
    QTRY_COMPARE_WITH_TIMEOUT(heard, expected, kTimeoutMs);
    QCOMPARE(resets, 0);

    // The list as it was, for the next row.
    if (change == ListChange::Add)
        QVERIFY(onFacade([newcomer](Interactor::Interactor &facade) {
            facade.contactsModel().deleteContact(newcomer, ContactsModel_ref::Undefined);
        }));
    if (change == ListChange::Edit)
        QVERIFY(renameOnWorker(12, u"Bob"_qs));
    QVERIFY(drainQueue());
}

void tst_ContactSubscriptions::permissionGrantIsReportedOnceAfterUndecided()
{
    QObject context;
    int grants = 0;
    owner()->inqueueAction(new IA_PermissionsContactsGrantedObserver(&context, [&grants] { ++grants; }));
    QVERIFY(drainQueue());

    // The state is set before the stored answer runs, so kindState already reports it when the
    // answer is delivered.
    const auto answer = [this](PermissionState state) {
        return onFacade([this, state](Interactor::Interactor &facade) {
            facade.permissions().requestKindState(PermissionKind::Contacts);
            m_permissions->contacts = state;
            m_permissions->pending(state);
        });
    };
    QVERIFY(answer(PermissionState::Granted));
    // The first grant after NotDetermined is reported once.
    QTRY_COMPARE_WITH_TIMEOUT(grants, 1, kTimeoutMs);
    // Decided already: a new observer never calls, nor does the first again.
    owner()->inqueueAction(new IA_PermissionsContactsGrantedObserver(&context, [&grants] { ++grants; }));
    QVERIFY(drainQueue());
    QVERIFY(answer(PermissionState::Refused));
    QVERIFY(answer(PermissionState::Granted));
    QVERIFY(drainQueue());
    // Refused followed by Granted again does not call either observer.
    QCOMPARE(grants, 1);
}

void tst_ContactSubscriptions::loadingFlagsFollowTheFetch()
{
    QObject context;
    QList<std::pair<bool, bool>> flags;
    // Records pairs of (kov, workplaces) loading flags in the order they arrive.
    const auto record = [&flags](bool kov, bool workplaces) {
        flags.append({kov, workplaces});
    };
    owner()->inqueueAction(new IA_OfficeContactsLoadingProcessConnector(&context, record));
    QVERIFY(drainQueue());
    QVERIFY2(flags.isEmpty(), "nothing loads: nothing delivered at once");

    QVERIFY(onFacade(
        [](Interactor::Interactor &facade) { facade.officeContactsInformer().startWorkplacesLoading(); }));
    // Starting the workplaces load reports (false, true).
    QTRY_COMPARE_WITH_TIMEOUT(flags, (QList<std::pair<bool, bool>> {{false, true}}), kTimeoutMs);

    // While loading, a new subscriber hears the present flags at once.
    QList<std::pair<bool, bool>> lateFlags;
    owner()->inqueueAction(
        new IA_OfficeContactsLoadingProcessConnector(&context, [&lateFlags](bool kov, bool workplaces) {
            lateFlags.append({kov, workplaces});
        }));
    QVERIFY(drainQueue());
    QCOMPARE(lateFlags, (QList<std::pair<bool, bool>> {{false, true}}));

    QVERIFY(onFacade(
        [](Interactor::Interactor &facade) { facade.officeContactsInformer().stopWorkplacesLoading(); }));
    QTRY_COMPARE_WITH_TIMEOUT(flags, (QList<std::pair<bool, bool>> {{false, true}, {false, false}}),
                              kTimeoutMs);
    // The late subscriber has its initial pair plus the stop.
    QCOMPARE(lateFlags.size(), 2);
}

void tst_ContactSubscriptions::loaderStateComesFirstThenEveryChange()
{
    // Set directly from this thread before subscribing, so the first state delivered is NotLoaded.
    m_loader->setState(NotLoaded);
    auto context = std::make_unique<QObject>();
    QList<LoaderState> states;
    owner()->inqueueAction(new IA_KovWorkplacesLoaderConnector(
        context.get(), [&states](LoaderState state) { states.append(state); }));
    QVERIFY(drainQueue());
    QTRY_COMPARE_WITH_TIMEOUT(states, QList<LoaderState> {NotLoaded}, kTimeoutMs);

    m_loader->setState(LoadedFromNetwork);
    m_loader->setState(ReloadFromNetworkFailed);
    // Compared at once, without waiting: each setState here reaches the callback before it
    // returns.
    QCOMPARE(states, (QList<LoaderState> {NotLoaded, LoadedFromNetwork, ReloadFromNetworkFailed}));
    context.reset();
    m_loader->setState(NotLoaded);
    // After the context is gone, a further state change adds nothing.
    QCOMPARE(states.size(), 3);
}

void tst_ContactSubscriptions::reloadOnlyAfterTheLastNetworkLoadEnded_data()
{
    QTest::addColumn<LoaderState>("state");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("loading from the database") << LoadingFromDB << false;
    QTest::newRow("loaded from the database") << LoadedFromDB << false;
    QTest::newRow("nothing in the database") << EmptyInDB << false;
    QTest::newRow("network reload running") << ReloadFromNetworkRequested << false;
    QTest::newRow("loaded from the network") << LoadedFromNetwork << true;
    // A reload is asked for only once a network load has ended, whether it succeeded or failed.
    // States before or during a load ask for nothing.
    QTest::newRow("network reload failed") << ReloadFromNetworkFailed << true;
}

void tst_ContactSubscriptions::reloadOnlyAfterTheLastNetworkLoadEnded()
{
    QFETCH(LoaderState, state);
    QFETCH(bool, reloads);
    m_loader->setState(state);
    QSignalSpy needed(m_loader, &AbstractPapiContactsLoader::needReloadFromNetwork);
    owner()->inqueueAction(new IA_KovWorkplacesReload);
    QVERIFY(drainQueue());
    // The loader's step runs in this thread, posted before the drain's answer.
    QCoreApplication::processEvents();
    QCOMPARE(needed.size(), reloads ? 1 : 0);
}

void tst_ContactSubscriptions::filteredModelFollowsWorkerThreadChanges()
{
    std::unique_ptr<QAbstractItemModel> model;
    bool sourceSetOnArrival = false;
    auto *requestor =
        new IA_SearchFilteredContactsModelRequestor<NameSearch>(u"an"_qs, QThread::currentThread());
    connect(requestor, &IA_FilteredContactsModelRequestorBase::filteredModel, this,
            [&](QAbstractItemModel *filtered) {
                // The model is now owned here and freed when this test ends.
                model.reset(filtered);
                const auto *proxy = qobject_cast<QAbstractProxyModel *>(filtered);
                // Records whether the proxy's source was already the contact list when the model
                // arrived.
                sourceSetOnArrival = proxy && proxy->sourceModel() == m_contacts;
            });
    owner()->inqueueAction(requestor);
    QVERIFY(drainQueue());
    QVERIFY(model);
    QVERIFY(sourceSetOnArrival);
    QCOMPARE(model->thread(), QThread::currentThread());
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int before = model->rowCount();
    // At least one listed name holds "an".
    QVERIFY(before >= 1);

    // The worker thread adds, renames and removes colleagues while the
    // proxy is read here.
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        for (int id = 100; id < 140; ++id) {
            // Odd ids, 20 of the 40 from 100 to 139, are named "Dan …" and match "an". Even ids
            // are named "Eve …" and do not.
            ContactPtr_t contact = colleague(id, id % 2 ? u"Dan %1"_qs.arg(id) : u"Eve %1"_qs.arg(id));
            contact->moveToThread(facade.contactsModel().thread());
            facade.contactsModel().add(contact, ContactsModel_ref::Undefined);
        }
    }));
    // Compared at once: the proxy here already shows the worker thread's adds when onFacade
    // returns.
    QCOMPARE(model->rowCount(), before + 20);
    QVERIFY(renameOnWorker(101, u"Eve"_qs));
    // Colleague 101 is one of the Dans, so renaming it to "Eve" drops one row.
    QCOMPARE(model->rowCount(), before + 19);
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        for (int id = 100; id < 140; ++id)
            facade.contactsModel().deleteContact({quint8(Kinds::Workplace), QString::number(id)},
                                                 ContactsModel_ref::Undefined);
    }));
    // Deleting all 40 puts the count back to where it started.
    QCOMPARE(model->rowCount(), before);
}

QTEST_GUILESS_MAIN(tst_ContactSubscriptions)
#include "tst_contactsubscriptions.moc"
