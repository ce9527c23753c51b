// The grouped local calls: which calls make one row, what a new call or a
// deletion does to the rows and how each is announced, the delete selection,
// and the missed and dialled filters over the groups.
#include "aggregatecallsmodel.h"
#include "dialedcallsmodel.h"
#include "historytesting.h"
#include "missedcallsmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace HistoryTesting;

namespace {
// "number×count" per row, newest first.
QStringList rows(const QAbstractItemModel &model)
{
    // Each row reads as its phone, a plain x and its call count, so a row for 111 holding two
    // calls is 111x2; every expected list in this file is written that way.
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        result << QStringLiteral("%1x%2")
                      .arg(index.data(AggregateHistoryModelBase::RolePhone).toString())
                      .arg(index.data(AggregateHistoryModelBase::RoleCount).toInt());
    }
    return result;
}
} // namespace

// Each case builds its own AggregateCallsModel, and most watch it with a QAbstractItemModelTester
// in QtTest mode, so an inconsistent row count or signal sequence fails the running case by
// itself.
class tst_AggregateCallsModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void grouping_data();
    void grouping();
    void aNewCall_data();
    void aNewCall();
    void rolesShowTheNewestCall();
    void olderCallsAddedBelowGroupAsTheWholeList();
    void deletingEvents();
    void deleteSelectionFollowsItsGroup();
    void announcingSharedChanges();
    void missedAndDialledFilters();
};

// Events are listed newest first, as setItems takes them. A row gathers consecutive calls with one
// party; only a call with another party in between starts a new row, while messages, kinds and
// days apart do not. In the first data row, calls 4 and 3 with 111 make 111x2 showing Missed, call
// 2 with 222 makes 222x1, and call 1 with 111 starts its own 111x1 because 222 came between.
void tst_AggregateCallsModel::grouping_data()
{
    QTest::addColumn<HistoryEventPtrList_t>("events");
    QTest::addColumn<QStringList>("groups");
    // The kind of each row's newest call, which the row shows.
    QTest::addColumn<QList<QVariant>>("newestKinds");
    // Kinds as int variants, the form in which the RoleEventKind column is compared.
    const QVariant missed = int(CallEvent::Missed);
    const QVariant received = int(CallEvent::Received);
    const QVariant dialed = int(CallEvent::Dialed);
    QTest::newRow("runs of one party")
        << HistoryEventPtrList_t {call(4, QStringLiteral("111"), at(2, 10, 40), CallEvent::Missed),
                                  call(3, QStringLiteral("111"), at(2, 10, 30), CallEvent::Received),
                                  call(2, QStringLiteral("222"), at(2, 10, 20)),
                                  call(1, QStringLiteral("111"), at(2, 10, 10))}
        << QStringList {QStringLiteral("111x2"), QStringLiteral("222x1"), QStringLiteral("111x1")}
        << QList<QVariant> {missed, received, received};
    // The message between the two calls is skipped and not counted: two calls, so 111x2.
    QTest::newRow("a message does not split a run")
        << HistoryEventPtrList_t {call(3, QStringLiteral("111"), at(2, 10, 30)),
                                  message(2, QStringLiteral("111"), at(2, 10, 20)),
                                  call(1, QStringLiteral("111"), at(2, 10, 10))}
        << QStringList {QStringLiteral("111x2")} << QList<QVariant> {received};
    // Both writings join one row, which shows the newer writing, the one with the leading plus.
    QTest::newRow("one number in two writings")
        << HistoryEventPtrList_t {call(2, QStringLiteral("+74951234567"), at(2, 10, 30)),
                                  call(1, QStringLiteral("74951234567"), at(2, 10, 10))}
        << QStringList {QStringLiteral("+74951234567x2")} << QList<QVariant> {received};
    // Four calls over midnight stay one row, showing the kind of call 4, Dialed.
    QTest::newRow("same party across midnight: one run")
        << HistoryEventPtrList_t {call(4, QStringLiteral("111"), at(3, 0, 5), CallEvent::Dialed),
                                  call(3, QStringLiteral("111"), at(3, 0, 0)),
                                  call(2, QStringLiteral("111"), at(2, 23, 59)),
                                  call(1, QStringLiteral("111"), at(2, 8, 0))}
        << QStringList {QStringLiteral("111x4")} << QList<QVariant> {dialed};
    QTest::newRow("same party days apart: one run")
        << HistoryEventPtrList_t {call(2, QStringLiteral("111"), at(20, 9)),
                                  call(1, QStringLiteral("111"), at(2, 9))}
        << QStringList {QStringLiteral("111x2")} << QList<QVariant> {received};
    // Four calls with no two neighbours sharing a party: four rows of one call each.
    QTest::newRow("alternating parties: a row each")
        << HistoryEventPtrList_t {call(4, QStringLiteral("222"), at(2, 10, 40)),
                                  call(3, QStringLiteral("111"), at(2, 10, 30)),
                                  call(2, QStringLiteral("222"), at(2, 10, 20)),
                                  call(1, QStringLiteral("111"), at(2, 10, 10))}
        << QStringList {QStringLiteral("222x1"), QStringLiteral("111x1"), QStringLiteral("222x1"),
                        QStringLiteral("111x1")}
        << QList<QVariant> {received, received, received, received};
    // The newest call with 111, call 5, was Received and the newest with 222, call 2, was Missed,
    // so those are the kinds shown, whatever the older calls were.
    QTest::newRow("kinds mixed in one run")
        << HistoryEventPtrList_t {call(5, QStringLiteral("111"), at(2, 10, 50), CallEvent::Received),
                                  call(4, QStringLiteral("111"), at(2, 10, 40), CallEvent::Dialed),
                                  call(3, QStringLiteral("111"), at(2, 10, 30), CallEvent::Missed),
                                  call(2, QStringLiteral("222"), at(2, 10, 20), CallEvent::Missed),
                                  call(1, QStringLiteral("222"), at(2, 10, 10), CallEvent::Dialed)}
        << QStringList {QStringLiteral("111x3"), QStringLiteral("222x2")}
        << QList<QVariant> {received, missed};
    QTest::newRow("empty") << HistoryEventPtrList_t {} << QStringList {} << QList<QVariant> {};
}

void tst_AggregateCallsModel::grouping()
{
    QFETCH(HistoryEventPtrList_t, events);
    AggregateCallsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setItems(events);
    QTEST(rows(model), "groups");
    QTEST(column(model, AggregateHistoryModelBase::RoleEventKind), "newestKinds");

    // The same calls recorded one by one, oldest first, make the same rows.
    AggregateCallsModel recorded;
    QAbstractItemModelTester recordedTester(&recorded,
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Reverse iteration feeds the oldest event first, so each call arrives as the newest yet, as a
    // live call does; the rows must still equal the ones setItems built.
    for (auto event = events.crbegin(); event != events.crend(); ++event)
        recorded.addNewItemIfPossible(*event);
    QCOMPARE(rows(recorded), rows(model));

    // clear leaves no row, whatever the data row held.
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

// Every case starts from the rows 222x1 above 111x1 built in aNewCall and adds one event;
// announced names the one signal that must follow, empty for none.
void tst_AggregateCallsModel::aNewCall_data()
{
    QTest::addColumn<HistoryEventPtr_t>("event");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QByteArray>("announced");
    QTest::newRow("same party, same day: joins the top row")
        << call(9, QStringLiteral("222"), at(2, 11))
        << QStringList {QStringLiteral("222x2"), QStringLiteral("111x1")} << QByteArray("dataChanged");
    // 111 already has a row, but the row for 222 lies above it, so the call opens a third row on
    // top rather than joining the older one.
    QTest::newRow("an older row's party: a new top row")
        << call(9, QStringLiteral("111"), at(2, 11))
        << QStringList {QStringLiteral("111x1"), QStringLiteral("222x1"), QStringLiteral("111x1")}
        << QByteArray("rowsInserted");
    // Crossing midnight, one minute past, does not start a new row.
    QTest::newRow("same party, the next day: joins the top row")
        << call(9, QStringLiteral("222"), at(3, 0, 1))
        << QStringList {QStringLiteral("222x2"), QStringLiteral("111x1")} << QByteArray("dataChanged");
    QTest::newRow("same party, another kind: joins the top row")
        << call(9, QStringLiteral("222"), at(2, 11), CallEvent::Missed)
        << QStringList {QStringLiteral("222x2"), QStringLiteral("111x1")} << QByteArray("dataChanged");
    // A calls model takes no row from a message: neither the rows nor any signal change.
    QTest::newRow("a message: nothing")
        << message(9, QStringLiteral("222"), at(2, 11))
        << QStringList {QStringLiteral("222x1"), QStringLiteral("111x1")} << QByteArray();
}

void tst_AggregateCallsModel::aNewCall()
{
    QFETCH(HistoryEventPtr_t, event);
    QFETCH(QByteArray, announced);
    AggregateCallsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Call 2 with 222 at 10:00 is newer than call 1 with 111 at 9:00, so 222x1 is the top row.
    model.setItems({call(2, QStringLiteral("222"), at(2, 10)), call(1, QStringLiteral("111"), at(2, 9))});
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.addNewItemIfPossible(event);
    // A null event must change nothing: the signal counts below would otherwise be off by one.
    model.addNewItemIfPossible(nullptr);
    QTEST(rows(model), "groups");
    QCOMPARE(inserted.size(), announced == "rowsInserted" ? 1 : 0);
    QCOMPARE(changed.size(), announced == "dataChanged" ? 1 : 0);
    // Whether joined or inserted, the top row then shows the new call, id 9.
    if (!announced.isEmpty())
        QCOMPARE(model.index(0, 0).data(AggregateHistoryModelBase::RoleEventId).toLongLong(), 9);
}

// Two calls with 111 and a message with 222 make one row, since messages give no rows; that row
// shows call 3, the newest: its time, kind Missed, the unseen flag, 0 seconds read as 00:00 and
// the Missed image.
void tst_AggregateCallsModel::rolesShowTheNewestCall()
{
    AggregateCallsModel model;
    model.setItems({call(3, QStringLiteral("111"), at(2, 10), CallEvent::Missed, false, 0),
                    call(2, QStringLiteral("111"), at(2, 9), CallEvent::Dialed, true, 65),
                    message(1, QStringLiteral("222"), at(2, 8))});
    QCOMPARE(model.rowCount(), 1);
    const QModelIndex row = model.index(0, 0);
    QCOMPARE(row.data(AggregateHistoryModelBase::RoleTime).toDateTime(), at(2, 10));
    QCOMPARE(row.data(AggregateHistoryModelBase::RoleEventKind).toInt(), int(CallEvent::Missed));
    QCOMPARE(row.data(AggregateHistoryModelBase::RoleEventSeen).toBool(), false);
    QCOMPARE(row.data(AggregateCallsModel::RoleKindImageSource).toUrl(),
             QUrl(QStringLiteral("qrc:/resources/images/history/call-in2_active.png")));
    QCOMPARE(row.data(AggregateCallsModel::RoleDuration).toTime(), QTime(0, 0));
    QCOMPARE(row.data(AggregateCallsModel::RoleIsMessage).toBool(), false);
    QCOMPARE(model.roleNames().value(AggregateCallsModel::RoleDuration), QByteArrayLiteral("duration"));
    // Beyond the last row a role reads as an invalid variant.
    QVERIFY(!model.index(1, 0).data(AggregateHistoryModelBase::RoleTime).isValid());
    QCOMPARE(AggregateCallsModel::historyKindImageSource(CallEvent::Dialed),
             QUrl(QStringLiteral("qrc:/resources/images/history/call-out_active.png")));
    // CallKind(7) gets no image: a warning and an empty URL.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No image for event kind")));
    QVERIFY(AggregateCallsModel::historyKindImageSource(CallEvent::CallKind(7)).isEmpty());
}

// The starting rows are 333x1, 222x1 and 111x3. Each deletion that removes something resets the
// model once; id 99 matches no event and resets nothing.
void tst_AggregateCallsModel::deletingEvents()
{
    AggregateCallsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setItems({call(5, QStringLiteral("333"), at(2, 12)), call(4, QStringLiteral("222"), at(2, 11)),
                    call(3, QStringLiteral("111"), at(2, 10)), call(2, QStringLiteral("111"), at(2, 9)),
                    call(1, QStringLiteral("111"), at(2, 8))});
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.deleteEventsFromHistoryIfPossible(QList<int> {99});
    QCOMPARE(reset.size(), 0);
    // One event of a group of three: the row stays with two; the only event of a group: the row goes.
    model.deleteEventsFromHistoryIfPossible(QList<int> {2, 4});
    // Event 4 was the only call with 222, so its row goes; event 2 was one of the three with 111,
    // so 111x3 becomes 111x2.
    QCOMPARE(rows(model), (QStringList {QStringLiteral("333x1"), QStringLiteral("111x2")}));
    // Whole groups, by object; a copy of a group holding the same event removes nothing.
    const QSharedPointer<const AggregateHistoryEvent> stranger(
        new AggregateHistoryEvent(call(5, QStringLiteral("333"), at(2, 12)), nullptr));
    // No row goes and no reset follows, so the two resets counted at the end are the deletion by
    // id and the next one.
    model.deleteEventsFromHistoryIfPossible(QList<QSharedPointer<const AggregateHistoryEvent>> {stranger});
    QCOMPARE(model.rowCount(), 2);
    // The model's own top group, 333, goes; the null entry is passed over.
    model.deleteEventsFromHistoryIfPossible(
        QList<QSharedPointer<const AggregateHistoryEvent>> {model.getItem(0), nullptr});
    QCOMPARE(rows(model), QStringList {QStringLiteral("111x2")});
    QCOMPARE(reset.size(), 2);
}

// The selection belongs to a group, not to a row number: a call inserted above
// moves the group and its selection down together.
void tst_AggregateCallsModel::deleteSelectionFollowsItsGroup()
{
    // Rows start as 333, 222, 111 at rows 0 to 2. Row 2 is flagged, and row 1 is flagged and then
    // unflagged, each toggle announced once; row 3 does not exist, so it only warns.
    AggregateCallsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setItems({call(3, QStringLiteral("333"), at(2, 12)), call(2, QStringLiteral("222"), at(2, 11)),
                    call(1, QStringLiteral("111"), at(2, 10))});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.switchDeleteFlag(2);
    model.switchDeleteFlag(1);
    model.switchDeleteFlag(1);
    QCOMPARE(changed.size(), 3);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Invalid inItemIdx")));
    model.switchDeleteFlag(3);
    QCOMPARE(changed.size(), 3);

    // The new top row pushes 111 to row 3, and its flag moves with it; the one selected group is
    // the one whose last event is call 1.
    model.addNewItemIfPossible(call(4, QStringLiteral("444"), at(2, 13)));
    QCOMPARE(column(model, AggregateHistoryModelBase::RoleDeleteFlag),
             (QList<QVariant> {false, false, false, true}));
    const auto selected = model.getToDeleteHistoryList();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first()->getLastEvent()->id(), 1);

    // Rows 2 (false, but an entry) and 3: one change over both.
    changed.clear();
    model.resetDeleteFlags();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 2);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 3);
    QVERIFY(model.getToDeleteHistoryList().isEmpty());

    // A deleted group takes its selection along.
    model.switchDeleteFlag(3);
    // Deleting event 1 empties and removes the group for 111, flagged at row 3; the row added on
    // top afterwards must not inherit that selection.
    model.deleteEventsFromHistoryIfPossible(QList<int> {1});
    model.addNewItemIfPossible(call(5, QStringLiteral("555"), at(2, 14)));
    QVERIFY(model.getToDeleteHistoryList().isEmpty());
}

// After setItems the rows are 444 at 0, 333 at 1, and 111x2 at 2 holding calls 2 and older.
// updateEvents with no arguments announces one signal whose end is the last row, 2.
void tst_AggregateCallsModel::announcingSharedChanges()
{
    AggregateCallsModel model;
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Nothing to announce on an empty model: no rows 0..-1.
    model.updateEvents();
    QCOMPARE(changed.size(), 0);

    const HistoryEventPtr_t older = call(1, QStringLiteral("111"), at(2, 8));
    model.setItems({call(4, QStringLiteral("444"), at(2, 11)), call(3, QStringLiteral("333"), at(2, 10)),
                    call(2, QStringLiteral("111"), at(2, 9)), older});
    model.updateEvents();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.last().at(1).toModelIndex().row(), 2);
    // The span covers rows 0 to 2: row 2 holds older, and row 0 holds the call that shares id 4
    // with the fresh event of number x; the null entry adds no signal.
    model.updateEvents(HistoryEventConstPtrList_t {older, nullptr, call(4, QStringLiteral("x"), at(1, 1))});
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.last().at(1).toModelIndex().row(), 2);
    // updateEvent finds row 1 by event id 3; an id on no row, 99, announces nothing.
    model.updateEvent(3);
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 1);
    model.updateEvent(99);
    QCOMPARE(changed.size(), 3);
}

// The rows are 444x1 with Missed newest, 333x2 with Received newest (call 4) and 222x2 with Dialed
// newest (call 2). lastNumber is empty both before the source is set and while the source has no
// rows.
void tst_AggregateCallsModel::missedAndDialledFilters()
{
    AggregateCallsModel model;
    MissedCallsModel missed;
    missed.setSourceModel(&model);
    DialedCallsModel dialled;
    QCOMPARE(dialled.lastNumber(), QString());
    dialled.setSourceModel(&model);
    QAbstractItemModelTester missedTester(&missed, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester dialledTester(&dialled, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(dialled.lastNumber(), QString());
    model.setItems({call(5, QStringLiteral("444"), at(2, 11), CallEvent::Missed),
                    call(4, QStringLiteral("333"), at(2, 10), CallEvent::Received),
                    call(3, QStringLiteral("333"), at(2, 10), CallEvent::Dialed),
                    call(2, QStringLiteral("222"), at(2, 9), CallEvent::Dialed),
                    call(1, QStringLiteral("222"), at(2, 8), CallEvent::Missed)});
    // By the newest call of each group: a group whose last call was answered
    // is in neither list, whatever came before it.
    QCOMPARE(rows(missed), QStringList {QStringLiteral("444x1")});
    QCOMPARE(rows(dialled), QStringList {QStringLiteral("222x2")});
    // lastNumber gives the phone of the top dialled row.
    QCOMPARE(dialled.lastNumber(), QStringLiteral("222"));
    // A dialled call joining the missed group moves it from one list to the other.
    model.addNewItemIfPossible(call(6, QStringLiteral("444"), at(2, 12), CallEvent::Dialed));
    // Call 6 makes 444x2 with Dialed newest, so that group leaves the missed list and tops the
    // dialled one.
    QCOMPARE(rows(missed), QStringList {});
    QCOMPARE(rows(dialled), (QStringList {QStringLiteral("444x2"), QStringLiteral("222x2")}));
    QCOMPARE(dialled.lastNumber(), QStringLiteral("444"));
    model.addNewItemIfPossible(call(7, QStringLiteral("555"), at(2, 13), CallEvent::Missed));
    QCOMPARE(rows(missed), QStringList {QStringLiteral("555x1")});
    // A missed call adds a missed row but leaves the dialled top, and so lastNumber, as it was.
    QCOMPARE(dialled.lastNumber(), QStringLiteral("444"));
    model.clear();
    // Clearing the source empties lastNumber again.
    QCOMPARE(dialled.lastNumber(), QString());
}

// The whole list groups into 111x1, 222x2, a row of three calls under the plus writing with
// message 4 skipped, and 111x2, showing ids 9, 8, 6 and 2. For every split point 0 to 9 and chunk
// sizes 1, 3 and the whole rest, the newer part is set and the rest appended as older chunks; the
// rows and ids must equal those of the whole list.
void tst_AggregateCallsModel::olderCallsAddedBelowGroupAsTheWholeList()
{
    // A run at the split, a run split over two parts, one number in two
    // writings, and a message amid a run.
    const HistoryEventPtrList_t all {call(9, QStringLiteral("111"), at(5, 10)),
                                     call(8, QStringLiteral("222"), at(5, 9)),
                                     call(7, QStringLiteral("222"), at(5, 8)),
                                     call(6, QStringLiteral("+74951234567"), at(4, 10)),
                                     call(5, QStringLiteral("74951234567"), at(4, 9)),
                                     message(4, QStringLiteral("74951234567"), at(4, 8)),
                                     call(3, QStringLiteral("+74951234567"), at(3, 10)),
                                     call(2, QStringLiteral("111"), at(2, 10), CallEvent::Missed),
                                     call(1, QStringLiteral("111"), at(1, 10))};
    AggregateCallsModel whole;
    whole.setItems(all);
    const QStringList wholeRows = rows(whole);
    const QList<QVariant> wholeIds = column(whole, AggregateHistoryModelBase::RoleEventId);
    for (qsizetype split = 0; split <= all.size(); ++split) {
        for (const qsizetype part : {qsizetype(1), qsizetype(3), all.size()}) {
            AggregateCallsModel model;
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            model.setItems(all.mid(0, split));
            // The oldest row can still take older calls; it is flagged so the check below sees the
            // flag stay on it. With split 0 there is no row, oldestRow is -1 and nothing is
            // flagged.
            const int oldestRow = model.rowCount() - 1;
            if (oldestRow >= 0)
                model.switchDeleteFlag(oldestRow);
            // With part equal to the list size the loop runs at most once; with split 9 it never
            // runs.
            for (qsizetype from = split; from < all.size(); from += part)
                model.appendOlderItems(all.mid(from, part));
            const QString where = QStringLiteral("split %1, parts of %2").arg(split).arg(part);
            QVERIFY2(rows(model) == wholeRows, qPrintable(where));
            QVERIFY2(column(model, AggregateHistoryModelBase::RoleEventId) == wholeIds, qPrintable(where));
            // The selection stays with the group that went on.
            if (oldestRow >= 0)
                QVERIFY2(model.index(oldestRow, 0).data(AggregateHistoryModelBase::RoleDeleteFlag).toBool(),
                         qPrintable(where));
            // Exactly one group stays selected, or none when nothing was flagged.
            QCOMPARE(model.getToDeleteHistoryList().size(), oldestRow >= 0 ? 1 : 0);
        }
    }
}

// A QCoreApplication is enough: the models need no GUI.
QTEST_GUILESS_MAIN(tst_AggregateCallsModel)
#include "tst_aggregatecallsmodel.moc"
