// Web actions whose run comes after the back end has gone: nothing will ever
// answer them, so each one ends at once, with its failure signal when it has
// one, and is deleted, whatever it does with a reply it has.
#include "accessor.h"
#include "addadditionalnumbertocustomer.h"
#include "addtoblacklistbynumbers.h"
#include "balancerequester.h"
#include "bundlesmodelrequestor.h"
#include "financialdebtrequester.h"
#include "getcallanalytics.h"
#include "getcallshistory.h"
#include "getnumberlist.h"
#include "getpaymenthistory.h"
#include "getportalauthedlink.h"
#include "getvoicerecord.h"
#include "interactor.h"
#include "restorecustomerbundle.h"
#include "setbundlecustomer.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <functional>

using Interactor::Action::InteractorBase;

using ActionMaker = std::function<InteractorBase *()>;
// Lets the factory lambdas travel in a QTest data column.
Q_DECLARE_METATYPE(ActionMaker)

class tst_WebActionsWithoutFacade : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endsAndGoes_data();
    void endsAndGoes();
};

// Each row pairs a factory for a fresh action with the SIGNAL() text of its failure signal. That
// text carries the signal prefix that QSignalSpy's const char * constructor expects.
void tst_WebActionsWithoutFacade::endsAndGoes_data()
{
    using namespace Interactor::Action;
    QTest::addColumn<ActionMaker>("make");
    // The failure signal the screens wait for; empty: it has none.
    QTest::addColumn<QByteArray>("failure");

    // The failure signature most rows share. Rows whose action fails another way name their own,
    // and the two balance rows expect no failure signal.
    const QByteArray unknown = SIGNAL(error(ConnectionErrors::Type));
    QTest::newRow("amount due") << ActionMaker([] { return new IA_FinancialDebtRequester; }) << QByteArray();
    QTest::newRow("balance") << ActionMaker([] { return new IA_BalanceRequester; }) << QByteArray();
    QTest::newRow("payment history") << ActionMaker([] { return new IA_GetPaymentHistory; }) << unknown;
    QTest::newRow("portal link") << ActionMaker([] { return new IA_GetPortalAuthedLink(u"/bills"_qs); })
                                 << unknown;
    QTest::newRow("recording download")
        << ActionMaker([] { return new IA_GetVoiceRecord(u"17"_qs); }) << unknown;
    QTest::newRow("number list") << ActionMaker([] { return new IA_GetNumberList(JsonRpcApi::DID); })
                                 << QByteArray(SIGNAL(error()));
    QTest::newRow("call analytics") << ActionMaker([] {
        return new IA_GetCallAnalytics(AnalyticsFilterData::Today, {}, {}, false);
    }) << unknown;
    QTest::newRow("cloud history") << ActionMaker([] {
        return new IA_GetCallsHistory(CallsHistoryFilterPtr::create());
    }) << unknown;
    QTest::newRow("blacklist") << ActionMaker([] {
        return new IA_AddToBlackListByNumbers(u"+79161112233"_qs, {u"+79161112234"_qs});
    }) << QByteArray(SIGNAL(error(ConnectionErrors::Type, int, QString)));
    QTest::newRow("bundles") << ActionMaker([] {
        return new IA_BundlesModelRequestor(QThread::currentThread());
    }) << unknown;
    QTest::newRow("bundle choice") << ActionMaker([] { return new IA_SetBundleCustomer(u"Base"_qs); })
                                   << QByteArray(SIGNAL(error()));
    QTest::newRow("bundle restore") << ActionMaker([] { return new IA_RestoreCustomerBundle; })
                                    << QByteArray(SIGNAL(error()));
    QTest::newRow("additional number")
        << ActionMaker([] { return new IA_AddAdditionalNumberToCustomer(u"79161112233"_qs); })
        << QByteArray(SIGNAL(error()));
}

void tst_WebActionsWithoutFacade::endsAndGoes()
{
    QFETCH(ActionMaker, make);
    QFETCH(QByteArray, failure);
    // A QPointer shows when the action has deleted itself.
    QPointer<InteractorBase> action = make();
    QVERIFY(action);
    // The way to the facade outlived it.
    action->setAccessor(
        QSharedPointer<Interactor::Accessor>::create([] { return QPointer<Interactor::Interactor>(); }));
    QSignalSpy finished(action.data(), &InteractorBase::actionFinished);
    std::unique_ptr<QSignalSpy> failed;
    if (!failure.isEmpty()) {
        // isValid fails the row if the named signal is not on the action's class, so a wrong
        // signature cannot pass unnoticed.
        failed = std::make_unique<QSignalSpy>(action.data(), failure.constData());
        QVERIFY(failed->isValid());
    }
    // Read before the run, since an action that removes itself is no longer there to ask
    // afterwards.
    const bool ownedByRunner = action->autoDelete();

    // run() is called here on the test thread, as a thread pool would call it. With no facade it
    // must end before returning, with one actionFinished and, where the row names one, one
    // failure.
    static_cast<QRunnable *>(action.data())->run();
    QCOMPARE(finished.size(), 1);
    if (failed)
        QCOMPARE(failed->size(), 1);
    if (ownedByRunner) {
        // The runner deletes it after the run, as the queue does.
        delete action.data();
        return;
    }
    // Otherwise the action must remove itself; QTRY_VERIFY keeps processing events until the
    // pointer is null or the wait times out.
    QTRY_VERIFY(!action);
}

QTEST_MAIN(tst_WebActionsWithoutFacade)
#include "tst_webactionswithoutfacade.moc"
