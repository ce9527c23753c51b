// The loading flags of the company list as the screens hear them.
#include "officecontactsloadingprocessinformer.h"

#include <QSignalSpy>
#include <QTest>

// The signal's first argument is the contacts flag and its second is the workplaces flag, as the
// start calls below show.
class tst_OfficeContactsLoadingProcessInformer : public QObject
{
    Q_OBJECT

private slots:
    void everyStartAndStopAnnouncesBothFlags();
};

void tst_OfficeContactsLoadingProcessInformer::everyStartAndStopAnnouncesBothFlags()
{
    OfficeContactsLoadingProcessInformer informer;
    QSignalSpy status(&informer, &OfficeContactsLoadingProcessInformer::loadingStatusChanged);
    const auto last = [&status] {
        return std::make_pair(status.last().at(0).toBool(), status.last().at(1).toBool());
    };
    QVERIFY(!informer.isLoading());

    informer.startWorkplacesLoading();
    QCOMPARE(last(), std::make_pair(false, true));
    QVERIFY(informer.workplacesInLoading());
    // Already loading: announced again all the same.
    informer.startWorkplacesLoading();
    QCOMPARE(status.count(), 2);
    informer.stopWorkplacesLoading();
    QCOMPARE(last(), std::make_pair(false, false));

    informer.startKovContactsLoading();
    QCOMPARE(last(), std::make_pair(true, false));
    QVERIFY(informer.kovContactsInLoading());
    QVERIFY(informer.isLoading());
    informer.stopKovContactsLoading();
    informer.emitLoadingStatusChangedSignal();
    // Each of the six calls so far emitted exactly once: two workplaces starts, a stop, a contacts
    // start, a stop and the explicit emit.
    QCOMPARE(status.count(), 6);
    QCOMPARE(last(), std::make_pair(false, false));
}

QTEST_GUILESS_MAIN(tst_OfficeContactsLoadingProcessInformer)
#include "tst_officecontactsloadingprocessinformer.moc"
