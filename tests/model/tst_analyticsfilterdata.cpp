// The report periods of the call-statistics screens: the days each covers as
// of a given today, their names, and the shared filter as a registered type
// that queued signals and QML properties can carry.
#include "analyticsfilterdata.h"
#include "typeregistratorprocessor.h"

#include <QMetaType>
#include <QTest>

using Range = AnalyticsFilterData::Range;

class tst_AnalyticsFilterData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void datesOfARange_data();
    void datesOfARange();
    void todayIsTheLocalDate();
    void names_data();
    void names();
    void defaultsAndSharing();
};

void tst_AnalyticsFilterData::datesOfARange_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");

    const QDate wednesday(2024, 3, 13);
    const QDate monday(2024, 3, 11);
    const QDate sunday(2024, 3, 17);
    QTest::newRow("today") << int(AnalyticsFilterData::Today) << wednesday << wednesday << wednesday;
    QTest::newRow("yesterday over a new year") << int(AnalyticsFilterData::Yesterday) << QDate(2025, 1, 1)
                                               << QDate(2024, 12, 31) << QDate(2024, 12, 31);
    QTest::newRow("this week on a Wednesday")
        << int(AnalyticsFilterData::ThisWeek) << wednesday << monday << wednesday;
    QTest::newRow("this week on a Monday")
        << int(AnalyticsFilterData::ThisWeek) << monday << monday << monday;
    QTest::newRow("this week on a Sunday")
        << int(AnalyticsFilterData::ThisWeek) << sunday << monday << sunday;
    // Weeks run Monday to Sunday, so on Sunday 17 March last week is 4 to 10 March. That is 13 and
    // 7 days back, not the 7 days before today.
    QTest::newRow("last week on a Sunday")
        << int(AnalyticsFilterData::LastWeek) << sunday << sunday.addDays(-13) << sunday.addDays(-7);
    QTest::newRow("last week on a Monday")
        << int(AnalyticsFilterData::LastWeek) << monday << QDate(2024, 3, 4) << QDate(2024, 3, 10);
    QTest::newRow("this month") << int(AnalyticsFilterData::ThisMonth) << wednesday << QDate(2024, 3, 1)
                                << wednesday;
    QTest::newRow("this month on the first")
        << int(AnalyticsFilterData::ThisMonth) << QDate(2024, 3, 1) << QDate(2024, 3, 1) << QDate(2024, 3, 1);
    // Last month in January falls in the previous year, and its last day is the 31st of December.
    QTest::newRow("last month in January") << int(AnalyticsFilterData::LastMonth) << QDate(2025, 1, 20)
                                           << QDate(2024, 12, 1) << QDate(2024, 12, 31);
    // For March 2024 the end of last month is the leap day, 29 February. In 2023 it is the 28th.
    QTest::newRow("last month in a leap March") << int(AnalyticsFilterData::LastMonth) << QDate(2024, 3, 31)
                                                << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    QTest::newRow("last month in March") << int(AnalyticsFilterData::LastMonth) << QDate(2023, 3, 1)
                                         << QDate(2023, 2, 1) << QDate(2023, 2, 28);
    // A range with no meaning gives a pair of null dates, not an empty span around today. This
    // holds for Invalid and for an int past the last enumerator.
    QTest::newRow("no range") << int(AnalyticsFilterData::Invalid) << wednesday << QDate() << QDate();
    // Range is carried as an int, so a row can hold 6, which no enumerator has. The cast in
    // datesOfARange passes it through unchanged.
    QTest::newRow("beyond the ranges") << 6 << wednesday << QDate() << QDate();
}

void tst_AnalyticsFilterData::datesOfARange()
{
    QFETCH(int, range);
    QFETCH(QDate, today);
    // The two-argument overload takes today as a parameter, so the rows above can fix the calendar
    // instead of depending on the clock.
    const QPair<QDate, QDate> days = AnalyticsFilterData::datesForRange(Range(range), today);
    QTEST(days.first, "first");
    QTEST(days.second, "last");
}

// The one-argument overload is checked against QDate::currentDate, the local date, using
// Yesterday.
void tst_AnalyticsFilterData::todayIsTheLocalDate()
{
    // Around midnight the two reads could straddle the day: retry once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QDate before = QDate::currentDate();
        const QPair<QDate, QDate> days = AnalyticsFilterData::datesForRange(AnalyticsFilterData::Yesterday);
        // If the date changed between the two reads, the expected value is unknown, so the attempt
        // is dropped.
        if (QDate::currentDate() != before)
            continue;
        QCOMPARE(days.first, before.addDays(-1));
        QCOMPARE(days.second, before.addDays(-1));
        return;
    }
    // Reached only when both attempts straddled a change of date.
    QFAIL("the date kept changing");
}

void tst_AnalyticsFilterData::names_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("name");
    // Values on either side of the enumerators, -1 and 6, share the text used for Invalid.
    QTest::newRow("-1") << -1 << u"Invalid value"_qs;
    QTest::newRow("0") << 0 << u"Today"_qs;
    QTest::newRow("1") << 1 << u"Yesterday"_qs;
    QTest::newRow("2") << 2 << u"This Week"_qs;
    QTest::newRow("3") << 3 << u"Last Week"_qs;
    QTest::newRow("4") << 4 << u"This Month"_qs;
    QTest::newRow("5") << 5 << u"Last Month"_qs;
    QTest::newRow("6") << 6 << u"Invalid value"_qs;
}

void tst_AnalyticsFilterData::names()
{
    QFETCH(int, range);
    // The int is cast to Range unchanged, so out-of-range values reach nameForRange as they are.
    QTEST(AnalyticsFilterData::nameForRange(Range(range)), "name");
}

void tst_AnalyticsFilterData::defaultsAndSharing()
{
    // RegisterAllTypes must run first. QMetaType::fromName finds only names that have been
    // registered.
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    const QMetaType type = QMetaType::fromName("AnalyticsFilterDataPtr");
    QVERIFY(type.isValid());
    // The name must resolve to the very type of the shared pointer, not to a different type with
    // the same spelling.
    QCOMPARE(type, QMetaType::fromType<AnalyticsFilterDataPtr>());

    const auto filter = AnalyticsFilterDataPtr::create();
    // A new filter shows today on the chart and this week on the plot. It has no workplace,
    // excludes deleted entries and leaves both explicit dates null.
    QCOMPARE(filter->chartRange, AnalyticsFilterData::Today);
    QCOMPARE(filter->plotRange, AnalyticsFilterData::ThisWeek);
    QVERIFY(filter->workplaceId.isEmpty());
    QVERIFY(!filter->countDeleted);
    QVERIFY(filter->dateFrom.isNull() && filter->dateTo.isNull());
    // A holder that got the filter through a variant changes the same one.
    const QVariant carried = QVariant::fromValue(filter);
    // value() gives another shared pointer to the same object, so writing through it changes the
    // filter held above.
    carried.value<AnalyticsFilterDataPtr>()->chartRange = AnalyticsFilterData::LastWeek;
    QCOMPARE(filter->chartRange, AnalyticsFilterData::LastWeek);
}

// The test needs no windows, so it runs under a QCoreApplication.
QTEST_GUILESS_MAIN(tst_AnalyticsFilterData)
#include "tst_analyticsfilterdata.moc"
