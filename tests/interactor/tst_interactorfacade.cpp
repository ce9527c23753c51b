#include "accessor.h"
#include "accountsmodel.h"
#include "interactor.h"
#include "jsonrpcapi.h"
#include "networkaccessibility.h"
#include "officecontactsloadingprocessinformer.h"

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
};

void tst_InteractorFacade::accessorReadsTheFacadeWhenCalled()
{
    Interactor::AccessorFactory factory;
    const QSharedPointer<Interactor::Accessor> early = factory.create();
    QVERIFY(early->interactor().isNull());

    auto facade = std::make_unique<Interactor::Interactor>();
    factory.setInteractor(facade.get());
    QCOMPARE(early->interactor().data(), facade.get());
    QCOMPARE(factory.create()->interactor().data(), facade.get());

    facade.reset();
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
    PrivateMember<JsonRpcApi::v2::JsonRpcApi> other;
    facade.access(other);
    QCOMPARE(&other(), first);

    PrivateMember<Platform::NetworkAccessibility> monitor;
    facade.access(monitor);
    QVERIFY(!facade.findChild<Platform::NetworkAccessibility *>());
    Platform::NetworkAccessibility *created = &monitor();
    QCOMPARE(&facade.networkAccessibility(), created);
    QCOMPARE(facade.findChildren<Platform::NetworkAccessibility *>().size(), 1);
}

void tst_InteractorFacade::advertisingIdIsEmpty()
{
    Interactor::Interactor facade;
    PrivateMember<Interactor::AdvertisingId::Method> method;
    facade.access(method);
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
    QCOMPARE(readOnly.accountsModel(), nullptr);
    AccountsModel *model = &accounts();
    QCOMPARE(readOnly.accountsModel(), model);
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
    connect(&facade->accountsModel(), &QObject::destroyed, this,
            [&gone] { gone.append(u"accountsModel"_qs); });
    connect(&facade->officeContactsInformer(), &QObject::destroyed, this,
            [&gone] { gone.append(u"informer"_qs); });
    connect(&facade->networkAccessibility(), &QObject::destroyed, this,
            [&gone] { gone.append(u"networkAccessibility"_qs); });
    connect(&facade->softphoneapiV2(), &QObject::destroyed, this, [&gone] { gone.append(u"jsonRpcApi"_qs); });
    connect(facade.get(), &QObject::destroyed, this, [&gone] { gone.append(u"facade"_qs); });
    facade.reset();
    QCOMPARE(gone,
             QStringList({u"jsonRpcApi"_qs, u"networkAccessibility"_qs, u"accountsModel"_qs, u"facade"_qs,
                          u"informer"_qs}));
}

QTEST_GUILESS_MAIN(tst_InteractorFacade)
#include "tst_interactorfacade.moc"
