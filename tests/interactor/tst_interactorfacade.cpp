/*
 * Checks how the Interactor facade makes its services on demand and lets them go. PrivateMember
 * handles, bound through access, reach a service's getter without calling it; the first call makes
 * the object and every later call, through a handle or the public getter, answers the same one.
 * Services are checked for their parent and thread. Destruction is traced through destroyed
 * signals for the release order and to show the phone engine has lost its core before any service
 * goes. AccessorFactory is checked to read the facade at each call and to drop it once the facade
 * is destroyed.
 */
#include "accessor.h"
#include "accountsmodel.h"
#include "interactor.h"
#include "jsonrpcapi.h"
#include "networkaccessibility.h"
#include "officecontactsloadingprocessinformer.h"
#include "payonlinenetworkmanager.h"
#include "phoneactivationobserver.h"
#include "phonethread.h"

#include <QTest>

using Interactor::PrivateAccessor::PrivateMember;

class tst_InteractorFacade : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accessorReadsTheFacadeWhenCalled();
    void gettersCreateOnce();
    void advertisingIdIsEmpty();
    void servicesMadeByStartUpAreMadeOnDemand();
    void destructionReleasesServicesInReverseOrder();
    void engineIsMadeOnceWithItsObserver();
    void engineIsDeinitialisedBeforeAnyServiceGoes();
};

void tst_InteractorFacade::accessorReadsTheFacadeWhenCalled()
{
    Interactor::AccessorFactory factory;
    const QSharedPointer<Interactor::Accessor> early = factory.create();
    QVERIFY(early->interactor().isNull());

    auto facade = std::make_unique<Interactor::Interactor>();
    factory.setInteractor(facade.get());
    // The accessor made before setInteractor now reads the facade too, so it looks it up at each
    // call rather than keeping what it had at creation.
    QCOMPARE(early->interactor().data(), facade.get());
    QCOMPARE(factory.create()->interactor().data(), facade.get());

    facade.reset();
    // Once the facade is destroyed, both the old accessor and the factory read null, so neither
    // keeps the facade alive.
    QVERIFY(early->interactor().isNull());
    QVERIFY(factory.getInteractor().isNull());
}

void tst_InteractorFacade::gettersCreateOnce()
{
    Interactor::Interactor facade;
    PrivateMember<JsonRpcApi::v2::JsonRpcApi> api;
    facade.access(api);
    QVERIFY(api.isFilled());
    // Filling creates nothing; the first call does, and every later call
    // answers the same object.
    QVERIFY(facade.findChildren<QObject *>().isEmpty());
    JsonRpcApi::v2::JsonRpcApi *first = &api();
    QCOMPARE(&api(), first);
    QCOMPARE(&facade.softphoneapiV2(), first);
    // A second handle bound later reaches the object already made instead of making another.
    PrivateMember<JsonRpcApi::v2::JsonRpcApi> other;
    facade.access(other);
    QCOMPARE(&other(), first);

    PrivateMember<Platform::NetworkAccessibility> monitor;
    facade.access(monitor);
    // Binding the handle made no monitor; the first call makes exactly one, as a child of the
    // facade.
    QVERIFY(!facade.findChild<Platform::NetworkAccessibility *>());
    Platform::NetworkAccessibility *created = &monitor();
    QCOMPARE(&facade.networkAccessibility(), created);
    QCOMPARE(facade.findChildren<Platform::NetworkAccessibility *>().size(), 1);

    // The card-payment gateway's client: made by the first call, owned without a parent.
    PrivateMember<XmlRpcApi::PayOnlineNetworkManager> gateway;
    facade.access(gateway);
    QVERIFY(gateway.isFilled());
    XmlRpcApi::PayOnlineNetworkManager *madeGateway = &gateway();
    QCOMPARE(&gateway(), madeGateway);
    QCOMPARE(&facade.payonlinexmlapi(), madeGateway);
    QCOMPARE(madeGateway->parent(), nullptr);
    // Though unparented, the gateway lives in the facade's thread.
    QCOMPARE(madeGateway->thread(), facade.thread());
}

void tst_InteractorFacade::advertisingIdIsEmpty()
{
    Interactor::Interactor facade;
    PrivateMember<Interactor::AdvertisingId::Method> method;
    facade.access(method);
    // The stored method answers an empty string, and the handle returns the same method object
    // each time.
    QCOMPARE(method()(), QString());
    QCOMPARE(&method(), &method());
}

void tst_InteractorFacade::servicesMadeByStartUpAreMadeOnDemand()
{
    Interactor::Interactor facade;
    const Interactor::Interactor &readOnly = facade;
    // Before anything made them, the const reads answer nothing, safely.
    QCOMPARE(readOnly.accountsModel(), nullptr);
    QVERIFY(readOnly.getCurrentAccount().isNull());
    QVERIFY(readOnly.defaultAccount().isNull());

    PrivateMember<AccountsModel> accounts;
    facade.access(accounts);
    // Binding the handle still makes nothing: the const getter answers null until the first call.
    QCOMPARE(readOnly.accountsModel(), nullptr);
    AccountsModel *model = &accounts();
    QCOMPARE(readOnly.accountsModel(), model);
    // accountsItemModel answers the same list, unparented, unlike the informer below, which the
    // facade owns as a child.
    QCOMPARE(facade.accountsItemModel(), model);
    QCOMPARE(model->parent(), nullptr);
    QVERIFY(readOnly.getCurrentAccount().isNull()); // a list without a current account

    PrivateMember<OfficeContactsLoadingProcessInformer> informer;
    facade.access(informer);
    OfficeContactsLoadingProcessInformer *made = &informer();
    QCOMPARE(&facade.officeContactsInformer(), made);
    QCOMPARE(made->parent(), &facade);
    QVERIFY(!made->isWorkplacesLoading());
}

void tst_InteractorFacade::destructionReleasesServicesInReverseOrder()
{
    QStringList gone;
    auto facade = std::make_unique<Interactor::Interactor>();
    // Each destroyed signal appends the service's name, so the list records the order in which
    // facade destruction lets them go.
    connect(&facade->accountsModel(), &QObject::destroyed, this,
            [&gone] { gone.append(u"accountsModel"_qs); });
    connect(&facade->officeContactsInformer(), &QObject::destroyed, this,
            [&gone] { gone.append(u"informer"_qs); });
    connect(&facade->networkAccessibility(), &QObject::destroyed, this,
            [&gone] { gone.append(u"networkAccessibility"_qs); });
    connect(&facade->softphoneapiV2(), &QObject::destroyed, this, [&gone] { gone.append(u"jsonRpcApi"_qs); });
    connect(&facade->payonlinexmlapi(), &QObject::destroyed, this,
            [&gone] { gone.append(u"payOnlineApi"_qs); });
    connect(facade.get(), &QObject::destroyed, this, [&gone] { gone.append(u"facade"_qs); });
    facade.reset();
    // The unparented services go before the facade's own destroyed signal; the informer, a child,
    // goes after it, as QObject deletes children only after emitting destroyed.
    QCOMPARE(gone,
             QStringList({u"payOnlineApi"_qs, u"jsonRpcApi"_qs, u"networkAccessibility"_qs,
                          u"accountsModel"_qs, u"facade"_qs, u"informer"_qs}));
}

void tst_InteractorFacade::engineIsMadeOnceWithItsObserver()
{
    Interactor::Interactor facade;
    PrivateMember<PhoneActivationObserver> observer;
    facade.access(observer);
    PrivateMember<PhoneThread> engine;
    facade.access(engine);
    // Binding both handles makes neither service.
    QVERIFY(facade.findChildren<QObject *>().isEmpty());

    // The observer needs the engine: asking for it first makes both.
    PhoneActivationObserver *madeObserver = &observer();
    PhoneThread *madeEngine = &engine();
    QCOMPARE(&facade.phone(), madeEngine);
    QCOMPARE(&facade.phoneActivationObserver(), madeObserver);
    // Both are made without a parent, in the facade's thread.
    QCOMPARE(madeEngine->parent(), nullptr);
    QCOMPARE(madeObserver->parent(), nullptr);
    QCOMPARE(madeEngine->thread(), facade.thread());
    // Made, not started: the core comes with the start-up.
    QVERIFY(!madeEngine->IsInitialized());
    QCOMPARE(madeObserver->activationState(), PhoneActivationObserver::NoActivationState);

    // The observer follows this very engine.
    emit madeEngine->activationInProgress(QString(), QString());
    QCOMPARE(madeObserver->activationState(), PhoneActivationObserver::ActivatingState);
}

void tst_InteractorFacade::engineIsDeinitialisedBeforeAnyServiceGoes()
{
    QStringList gone;
    auto facade = std::make_unique<Interactor::Interactor>();
    PhoneThread &engine = facade->phone();
    // Init starts the engine's core, so IsInitialized tells during destruction whether it is still
    // running.
    engine.Init(u"zelphone-test"_qs, u"Linux-1.0"_qs);
    QVERIFY(engine.IsInitialized());

    // Each service notes, as it goes, whether the engine still had its core.
    const auto note = [&gone, &engine](const QString &name) {
        return [&gone, &engine, name] {
            gone.append(name + (engine.IsInitialized() ? u" (engine live)"_qs : QString()));
        };
    };
    connect(&facade->softphoneapiV2(), &QObject::destroyed, this, note(u"jsonRpcApi"_qs));
    connect(&facade->networkAccessibility(), &QObject::destroyed, this, note(u"networkAccessibility"_qs));
    connect(&facade->phoneActivationObserver(), &QObject::destroyed, this, note(u"observer"_qs));
    connect(&engine, &QObject::destroyed, this, [&gone] { gone.append(u"engine"_qs); });
    connect(&facade->accountsModel(), &QObject::destroyed, this,
            [&gone] { gone.append(u"accountsModel"_qs); });
    facade.reset();
    // No name carries the live suffix, so the core was shut down before the API went; the accounts
    // model outlives the engine here.
    QCOMPARE(gone,
             QStringList({u"jsonRpcApi"_qs, u"networkAccessibility"_qs, u"observer"_qs, u"engine"_qs,
                          u"accountsModel"_qs}));
}

QTEST_GUILESS_MAIN(tst_InteractorFacade)
#include "tst_interactorfacade.moc"
