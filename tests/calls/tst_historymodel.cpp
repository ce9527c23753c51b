// The flat local history and its two filters: roles of every call kind, where
// events go, what changes of flags and deletions announce.
#include "callshistorymodelfilteredbynumber.h"
#include "historyeventalgorithms.h"
#include "historymodel.h"
#include "historytesting.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace HistoryTesting;

// Tests HistoryModel on its own, with events built by the HistoryTesting helpers, along with its
// two proxy filters.
class tst_HistoryModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rolesOfEachKind_data();
    void rolesOfEachKind();
    void newEventsGoOnTop();
    void olderEventsGoBelow();
    void seenFlags_data();
    void seenFlags();
    void deletions();
    void qmlBindingFollowsTheCount();
    void extendedDataReachesMessagesOnly();
    void filters_data();
    void filters();

private:
    // Each test gets a fresh model. A model tester checks every signal the model emits during that
    // test.
    struct Fixture
    {
        Fixture()
            : tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest)
        { }
        HistoryModel model;
        QAbstractItemModelTester tester;
    };
};

void tst_HistoryModel::rolesOfEachKind_data()
{
    QTest::addColumn<HistoryEventPtr_t>("event");
    QTest::addColumn<QVariant>("callKind");
    QTest::addColumn<QVariant>("duration");
    QTest::addColumn<int>("eventKind");
    const QDateTime time = at(1, 12);
    // Call kinds appear as 0, 1 and 2, and durations in seconds as a QTime: 75 gives 0:01:15 and
    // 3600 gives 1:00:00. A message has no call kind or duration and has event kind 1, where calls
    // have 0.
    QTest::newRow("missed") << call(1, QStringLiteral("101"), time, CallEvent::Missed, false, 0)
                            << QVariant(0) << QVariant(QTime(0, 0)) << 0;
    QTest::newRow("received") << call(2, QStringLiteral("101"), time, CallEvent::Received, false, 75)
                              << QVariant(1) << QVariant(QTime(0, 1, 15)) << 0;
    QTest::newRow("dialled") << call(3, QStringLiteral("101"), time, CallEvent::Dialed, false, 3600)
                             << QVariant(2) << QVariant(QTime(1, 0)) << 0;
    QTest::newRow("message") << message(4, QStringLiteral("101"), time) << QVariant() << QVariant() << 1;
}

void tst_HistoryModel::rolesOfEachKind()
{
    QFETCH(HistoryEventPtr_t, event);
    Fixture fixture;
    fixture.model.setItems(HistoryEventPtrList_t {event});
    const QModelIndex row = fixture.model.index(0);
    QTEST(row.data(HistoryModel::CallEventKindRole), "callKind");
    QTEST(row.data(HistoryModel::CallEventDurationRole), "duration");
    QTEST(row.data(HistoryModel::EventKindRole).toInt(), "eventKind");
    // The date and time checks rely on at(1, 12) being 1 March 2026 at noon, the time every row
    // here was given.
    QCOMPARE(row.data(HistoryModel::DateRole).toDate(), QDate(2026, 3, 1));
    QCOMPARE(row.data(HistoryModel::TimeRole).toTime(), QTime(12, 0));
    QCOMPARE(row.data(HistoryModel::EventIdRole).toLongLong(), event->id());
    QVERIFY(!row.data(HistoryModel::CallEventKindRole + 1).isValid());
    // Only one row exists, so row 1 has no data.
    QVERIFY(!fixture.model.index(1).data(HistoryModel::EventIdRole).isValid());
}

void tst_HistoryModel::newEventsGoOnTop()
{
    Fixture fixture;
    fixture.model.setItems(HistoryEventPtrList_t {call(3, QStringLiteral("1"), at(1, 3)),
                                                  call(2, QStringLiteral("1"), at(1, 2)),
                                                  call(1, QStringLiteral("1"), at(1, 1))});
    QSignalSpy inserted(&fixture.model, &QAbstractItemModel::rowsInserted);
    // The newest call goes to row 0 in a single insertion, above the rows set newest first.
    fixture.model.addNewItem(call(4, QStringLiteral("1"), at(1, 4)));
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(column(fixture.model, HistoryModel::EventIdRole),
             (QList<QVariant> {qint64(4), qint64(3), qint64(2), qint64(1)}));
}

void tst_HistoryModel::olderEventsGoBelow()
{
    Fixture fixture;
    fixture.model.setItems(HistoryEventPtrList_t {call(3, QStringLiteral("1"), at(1, 3))});
    QSignalSpy inserted(&fixture.model, &QAbstractItemModel::rowsInserted);
    QSignalSpy counted(&fixture.model, &HistoryModel::countChanged);
    // The null entry is skipped: two events arrive at rows 1 to 2 with one insertion and one
    // countChanged.
    fixture.model.appendOlderItems(HistoryEventPtrList_t {call(2, QStringLiteral("1"), at(1, 2)), nullptr,
                                                          call(1, QStringLiteral("1"), at(1, 1))});
    // An empty list announces nothing.
    fixture.model.appendOlderItems({});
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 1);
    QCOMPARE(inserted.first().at(2).toInt(), 2);
    QCOMPARE(counted.size(), 1);
    QCOMPARE(column(fixture.model, HistoryModel::EventIdRole),
             (QList<QVariant> {qint64(3), qint64(2), qint64(1)}));
}

void tst_HistoryModel::seenFlags_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("seen");
    QTest::addColumn<QList<int>>("announced");
    QTest::addColumn<QList<bool>>("flags");
    // Rows 0..6 hold ids 7..1; ids 6 and 3 (rows 1 and 4) start seen.
    QTest::newRow("rows 2 and 5: one change over 2 to 5")
        << QList<int> {5, 2} << true << QList<int> {2, 5}
        << QList<bool> {false, true, true, false, true, true, false};
    QTest::newRow("already so: nothing") << QList<int> {6, 3} << true << QList<int> {}
                                         << QList<bool> {false, true, false, false, true, false, false};
    QTest::newRow("unseen again") << QList<int> {6} << false << QList<int> {1, 1}
                                  << QList<bool> {false, false, false, false, true, false, false};
    QTest::newRow("unknown id") << QList<int> {99} << true << QList<int> {}
                                << QList<bool> {false, true, false, false, true, false, false};
}

void tst_HistoryModel::seenFlags()
{
    QFETCH(QList<int>, ids);
    QFETCH(bool, seen);
    QFETCH(QList<int>, announced);
    Fixture fixture;
    HistoryEventPtrList_t events;
    for (int id = 7; id >= 1; --id)
        events << call(id, QStringLiteral("1"), at(1, id), CallEvent::Missed, id == 6 || id == 3);
    fixture.model.setItems(events);
    // Copies with the same ids: the model's own events are marked.
    HistoryEventConstPtrList_t given {nullptr};
    for (const int id : ids)
        given << call(id, QStringLiteral("1"), at(1, id));
    QSignalSpy changed(&fixture.model, &QAbstractItemModel::dataChanged);
    fixture.model.setSeenEvents(given, seen);
    if (announced.isEmpty()) {
        QCOMPARE(changed.size(), 0);
    } else {
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), announced.first());
        QCOMPARE(changed.first().at(1).toModelIndex().row(), announced.last());
    }
    QList<bool> flags;
    for (const QVariant &flag : column(fixture.model, HistoryModel::SeenFlagRole))
        flags << flag.toBool();
    QTEST(flags, "flags");
}

void tst_HistoryModel::deletions()
{
    Fixture fixture;
    const HistoryEventPtr_t first = call(1, QStringLiteral("1"), at(1, 1));
    // The twin shares id 1 with the first call and sits above it, on row 2.
    const HistoryEventPtr_t twin = call(1, QStringLiteral("1"), at(1, 2));
    const HistoryEventPtr_t messageEvent = message(2, QStringLiteral("1"), at(1, 3));
    const HistoryEventPtr_t other = call(3, QStringLiteral("1"), at(1, 4));
    fixture.model.setItems(HistoryEventPtrList_t {other, messageEvent, twin, first});

    // An id that occurs twice: the first row only.
    fixture.model.deleteEventsFromHistory(QList<int> {1});
    QCOMPARE(fixture.model.items(), (HistoryEventPtrList_t {other, messageEvent, first}));
    // Objects count, not ids: a copy of an event removes nothing.
    QSignalSpy reset(&fixture.model, &QAbstractItemModel::modelReset);
    fixture.model.deleteEventsFromHistory(
        HistoryEventConstPtrList_t {call(3, QStringLiteral("1"), at(1, 4))});
    QCOMPARE(fixture.model.rowCount(), 3);
    fixture.model.deleteEventsFromHistory(HistoryEventConstPtrList_t {other, nullptr});
    QCOMPARE(fixture.model.items(), (HistoryEventPtrList_t {messageEvent, first}));
    // Deleting by kind removes the remaining call and leaves the message.
    fixture.model.deleteEventsFromHistoryByKind(HistoryEvent::Calls);
    QCOMPARE(fixture.model.items(), HistoryEventPtrList_t {messageEvent});
    QCOMPARE(reset.size(), 3);
}

// A page's "count" binding sees every change of the rows.
void tst_HistoryModel::qmlBindingFollowsTheCount()
{
    Fixture fixture;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The page shows -1 until a model is set, then follows the model's count property.
    component.setData("import QtQml 2.15\nQtObject { property QtObject model; "
                      "readonly property int seen: model ? model.count : -1 }",
                      QUrl());
    std::unique_ptr<QObject> page(component.create());
    QVERIFY2(page, qPrintable(component.errorString()));
    page->setProperty("model", QVariant::fromValue<QObject *>(&fixture.model));
    QCOMPARE(page->property("seen").toInt(), 0);

    const HistoryEventPtr_t first = call(1, QStringLiteral("1"), at(1, 1));
    fixture.model.setItems(HistoryEventPtrList_t {call(2, QStringLiteral("2"), at(1, 2)), first});
    QCOMPARE(page->property("seen").toInt(), 2);
    fixture.model.deleteEventsFromHistory(HistoryEventConstPtrList_t {first});
    QCOMPARE(page->property("seen").toInt(), 1);
    // An empty list brings the count back to 0.
    fixture.model.setItems({});
    QCOMPARE(page->property("seen").toInt(), 0);
}

void tst_HistoryModel::extendedDataReachesMessagesOnly()
{
    Fixture fixture;
    const HistoryEventPtr_t messageEvent = message(2, QStringLiteral("1"), at(1, 3));
    fixture.model.setItems(HistoryEventPtrList_t {messageEvent, call(1, QStringLiteral("1"), at(1, 1))});
    QSignalSpy changed(&fixture.model, &QAbstractItemModel::dataChanged);
    const QVariantHash text = HistoryEventAlgorithms::extData2Variant(QStringLiteral("hello"));
    // Each rejected case returns false and emits nothing: a call id, a message id given the Calls
    // kind, and an empty hash.
    QVERIFY(!fixture.model.setItemExtData(1, HistoryEvent::Calls, text));
    QVERIFY(!fixture.model.setItemExtData(2, HistoryEvent::Calls, text));
    QVERIFY(!fixture.model.setItemExtData(2, HistoryEvent::Messages, {}));
    QCOMPARE(changed.size(), 0);
    // Only the Messages kind with a non-empty hash is accepted. The message row announces one
    // change, and the event's text becomes "hello".
    QVERIFY(fixture.model.setItemExtData(2, HistoryEvent::Messages, text));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
    QCOMPARE(qobject_cast<MessageEvent *>(messageEvent.data())->message(), QStringLiteral("hello"));
}

void tst_HistoryModel::filters_data()
{
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QList<QVariant>>("ids");
    QTest::newRow("every call, no message")
        << QStringList {QStringLiteral("*")} << QList<QVariant> {qint64(5), qint64(3), qint64(2), qint64(1)};
    // A number matches with or without a leading +, so call 3 matches as well as call 1.
    QTest::newRow("a number with +") << QStringList {QStringLiteral("+74951234567")}
                                     << QList<QVariant> {qint64(3), qint64(1)};
    // Any listed number matches, so calls 5, 3 and 1 match. Message 4 is not shown.
    QTest::newRow("any of a contact's") << QStringList {QStringLiteral("101"), QStringLiteral("74951234567")}
                                        << QList<QVariant> {qint64(5), qint64(3), qint64(1)};
    // An empty list shows nothing.
    QTest::newRow("no number") << QStringList {} << QList<QVariant> {};
}

void tst_HistoryModel::filters()
{
    QFETCH(QStringList, numbers);
    HistoryModel model;
    model.setItems(HistoryEventPtrList_t {
        call(5, QStringLiteral("101"), at(1, 5), CallEvent::Dialed),
        message(4, QStringLiteral("74951234567"), at(1, 4)),
        call(3, QStringLiteral("74951234567"), at(1, 3), CallEvent::Missed),
        call(2, QStringLiteral("102"), at(1, 2), CallEvent::Received),
        call(1, QStringLiteral("+74951234567"), at(1, 1), CallEvent::Received),
    });
    std::unique_ptr<QSortFilterProxyModel> filter;
    // The "*" case uses the filter without a number list.
    if (numbers == QStringList {QStringLiteral("*")})
        filter = std::make_unique<CallsFilteredHistoryModel>(&model, nullptr);
    else
        filter = std::make_unique<CallsHistoryModelFilteredByNumber>(&model, numbers, nullptr);
    QAbstractItemModelTester tester(filter.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTEST(column(*filter, HistoryModel::EventIdRole), "ids");
    // A new call of a listed number shows at once.
    model.addNewItem(call(6, QStringLiteral("+101"), at(1, 6), CallEvent::Missed));
    QCOMPARE(filter->rowCount() > 0 && filter->index(0, 0).data(HistoryModel::EventIdRole).toLongLong() == 6,
             !numbers.isEmpty()
                 && (numbers.contains(QStringLiteral("*")) || numbers.contains(QStringLiteral("101"))));
}

QTEST_GUILESS_MAIN(tst_HistoryModel)
#include "tst_historymodel.moc"
