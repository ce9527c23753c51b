/*
 * Qt Test cases for the history event model: call and message events, their clones and copies, the
 * one-shot request for extended data, type registration for the meta-type system and QML, and
 * grouping of calls by phone number in AggregateHistoryEvent. Each slot builds its own events,
 * mostly through call(), which gives every call a distinct time by adding its id in seconds to one
 * fixed instant. The aggregate tests drive appendIfPossible and deleteEvent, then read the group
 * back through idsOf, which the rows expect newest first. Registration happens once in
 * registrations() and is global to the process.
 */
#include "aggregatehistoryevent.h"
#include "callevent.h"
#include "messageevent.h"
#include "typeregistratorprocessor.h"

#include <QSequentialIterable>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqml.h>

using namespace Qt::StringLiterals;

namespace {

// Fixed base time so every event time is reproducible; call() offsets it by the event id.
const QDateTime Noon(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

// Builds a dialed, unseen call lasting 1 min 5 s with empty dtmf and record name and no parent;
// its time is Noon plus id seconds, so a higher id is a later call, e.g. id 3 is three seconds
// after id 0 would be.
HistoryEventConstPtr_t call(qint64 id, const QString &number)
{
    return HistoryEventConstPtr_t(new CallEvent(id, Noon.addSecs(id), number, false, CallEvent::Dialed,
                                                QTime(0, 1, 5), QString(), QString(), nullptr));
}

// Collects the ids in the order getEvents() returns them, which the aggregate tests expect to be
// newest first, e.g. {2, 1} after call 2 joins master 1.
QList<qint64> idsOf(const AggregateHistoryEvent &aggregate)
{
    QList<qint64> ids;
    const HistoryEventConstPtrList_t events = aggregate.getEvents();
    for (const HistoryEventConstPtr_t &event : events)
        ids.append(event->id());
    return ids;
}

} // namespace

class TestHistoryEvents : public QObject
{
    Q_OBJECT

private slots:
    void registrations();
    void kinds();
    void extendedDataRequestedOnce();
    void messageTextLoadedOnDemand();
    void messageCopies();
    void callCloneIsIndependentAndHasNoParent();
    void aggregateGroupsByNumber_data();
    void aggregateGroupsByNumber();
    void aggregateDeletes();
};

void TestHistoryEvents::registrations()
{
    // Registration runs through the singleton, which is destroyed at once; the checks below expect
    // the registrations to outlive it.
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();

    QCOMPARE(QMetaType::fromName("HistoryEventPtr_t"), QMetaType::fromType<HistoryEventPtr_t>());
    QCOMPARE(QMetaType::fromName("HistoryEventConstPtr_t"), QMetaType::fromType<HistoryEventConstPtr_t>());
    QCOMPARE(QMetaType::fromName("HistoryEventPtrList_t"), QMetaType::fromType<HistoryEventPtrList_t>());
    QCOMPARE(QMetaType::fromName("HistoryEventConstPtrList_t"),
             QMetaType::fromType<HistoryEventConstPtrList_t>());
    QCOMPARE(QMetaType::fromName("HistoryEvent::EventKind"), QMetaType::fromType<HistoryEvent::EventKind>());
    // qmlTypeId returns a negative id for an unknown type, and the type name doubles as the
    // failure message.
    for (const char *name : {"HistoryEvent", "CallEvent", "MessageEvent"})
        QVERIFY2(qmlTypeId("ZEL.ViewModel", 1, 0, name) >= 0, name);

    // The lists travel in variants as sequences.
    const QVariant list =
        QVariant::fromValue(HistoryEventConstPtrList_t {call(1, u"100"_s), call(2, u"200"_s)});
    // Converting to QVariantList and iterating need the list to be seen as a sequential container;
    // size 2 shows both pointers came through.
    QVERIFY(list.canConvert<QVariantList>());
    QCOMPARE(list.value<QSequentialIterable>().size(), 2);
}

void TestHistoryEvents::kinds()
{
    const CallEvent callEvent(1, Noon, u"100"_s, false, CallEvent::Missed, QTime(0, 0), QString(), QString(),
                              nullptr);
    const MessageEvent messageEvent(2, Noon, u"100"_s, false, MessageEvent::MessageIn, nullptr);
    QCOMPARE(callEvent.kind(), HistoryEvent::Calls);
    // The numeric values are pinned too, Calls as 0 and Messages as 1, so code that stores or
    // compares the kind as an int keeps working.
    QCOMPARE(int(callEvent.kind()), 0);
    QCOMPARE(messageEvent.kind(), HistoryEvent::Messages);
    QCOMPARE(int(messageEvent.kind()), 1);
}

void TestHistoryEvents::extendedDataRequestedOnce()
{
    const CallEvent event(77, Noon, u"100"_s, false, CallEvent::Received, QTime(0, 0, 3), QString(),
                          QString(), nullptr);
    QSignalSpy requested(&event, &HistoryEvent::needLoadExtendedData);
    // Two requests on a const event emit only once, so the event must remember that it asked even
    // from a const method.
    event.sendLoadExtendedDataQuery();
    event.sendLoadExtendedDataQuery();
    QCOMPARE(requested.count(), 1);
    // The signal carries the event id and its kind, here 77 and Calls.
    QCOMPARE(requested.at(0).at(0).toInt(), 77);
    QCOMPARE(requested.at(0).at(1).value<HistoryEvent::EventKind>(), HistoryEvent::Calls);

    // A copy made after the request carries the flag and does not ask again.
    QScopedPointer<HistoryEvent> copy(event.createClone());
    QSignalSpy copyRequested(copy.data(), &HistoryEvent::needLoadExtendedData);
    copy->sendLoadExtendedDataQuery();
    QCOMPARE(copyRequested.count(), 0);
}

void TestHistoryEvents::messageTextLoadedOnDemand()
{
    MessageEvent pending(5, Noon, u"100"_s, false, MessageEvent::MessageOut, nullptr);
    QSignalSpy requested(&pending, &HistoryEvent::needLoadExtendedData);
    // The request names the event and what to load, as the history store reads it.
    connect(&pending, &HistoryEvent::needLoadExtendedData, this, [](int id, HistoryEvent::EventKind kind) {
        QCOMPARE(id, 5);
        QCOMPARE(kind, HistoryEvent::Messages);
    });

    // Reading the text of an event built without one triggers the load request on the first read
    // only; the second read returns empty again without asking.
    QCOMPARE(pending.message(), QString());
    QCOMPARE(pending.message(), QString());
    QCOMPARE(requested.count(), 1);
    // setMessage is how loaded text arrives; afterwards message() returns it and the message kind
    // is untouched.
    pending.setMessage(u"hello"_s);
    QCOMPARE(pending.message(), u"hello"_s);
    QCOMPARE(pending.messageKind(), MessageEvent::MessageOut);

    // An event built with its text never has to request it.
    const MessageEvent known(6, Noon, u"100"_s, true, MessageEvent::MessageIn, u"hello"_s, nullptr);
    QSignalSpy knownRequested(&known, &HistoryEvent::needLoadExtendedData);
    QCOMPARE(known.message(), u"hello"_s);
    QCOMPARE(knownRequested.count(), 0);
}

void TestHistoryEvents::messageCopies()
{
    const MessageEvent pending(8, Noon, u"100"_s, false, MessageEvent::MessageIn, nullptr);
    QSignalSpy requested(&pending, &HistoryEvent::needLoadExtendedData);
    QScopedPointer<MessageEvent> copy(pending.createClone());
    // Copying asks the original for its text; the copy keeps an empty text
    // and never asks itself.
    QCOMPARE(requested.count(), 1);
    QSignalSpy copyRequested(copy.data(), &HistoryEvent::needLoadExtendedData);
    QCOMPARE(copy->message(), QString());
    QCOMPARE(copyRequested.count(), 0);

    // The copy constructor gives the copy its own text: changing the original afterwards leaves
    // the copy at hi with the same id.
    MessageEvent known(9, Noon, u"100"_s, false, MessageEvent::MessageIn, u"hi"_s, nullptr);
    const MessageEvent knownCopy(known);
    known.setMessage(u"changed"_s);
    QCOMPARE(knownCopy.message(), u"hi"_s);
    QCOMPARE(knownCopy.id(), qint64(9));
}

void TestHistoryEvents::callCloneIsIndependentAndHasNoParent()
{
    QObject owner;
    // Every field differs from its default and the event has a parent, so the checks below cover
    // each field and the parent rule.
    auto *event = new CallEvent(3, Noon, u"+1234"_s, false, CallEvent::Dialed, QTime(0, 2, 30), u"12#"_s,
                                u"rec-3.wav"_s, &owner);
    const HistoryEventPtr_t clone(event->createClone());
    auto *callClone = qobject_cast<CallEvent *>(clone.data());
    QVERIFY(callClone);
    // The clone must not take over the parent, otherwise both owner and the shared pointer would
    // delete it.
    QCOMPARE(callClone->parent(), nullptr);
    QCOMPARE(callClone->id(), qint64(3));
    QCOMPARE(callClone->time(), Noon);
    QCOMPARE(QString(callClone->number()), u"+1234"_s);
    QCOMPARE(callClone->isSeen(), false);
    QCOMPARE(callClone->callKind(), CallEvent::Dialed);
    QCOMPARE(callClone->duration(), QTime(0, 2, 30));
    QCOMPARE(callClone->dtmf(), u"12#"_s);
    QCOMPARE(callClone->recordFileName(), u"rec-3.wav"_s);

    // Changing the clone leaves the original unseen, so the two share no state.
    clone->setSeen(true);
    QVERIFY(!event->isSeen());
    // owner deletes the event, the shared pointer the clone: each exactly once.
}

void TestHistoryEvents::aggregateGroupsByNumber_data()
{
    // Each row gives the master number, the numbers offered in order, whether each append should
    // succeed, and the resulting ids newest first; offered calls get ids 2, 3 and so on, so a
    // refused one leaves a gap, e.g. the second row refuses id 3 and ends with {4, 2, 1}.
    QTest::addColumn<QString>("master");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QList<bool>>("accepted");
    QTest::addColumn<QList<qint64>>("ids");

    QTest::newRow("plus dropped") << u"+1234"_s << QStringList {u"1234"_s} << QList<bool> {true}
                                  << QList<qint64> {2, 1};
    QTest::newRow("other number refused") << u"+1234"_s << QStringList {u"1234"_s, u"5678"_s, u"+1234"_s}
                                          << QList<bool> {true, false, true} << QList<qint64> {4, 2, 1};
    // A national 8 writing and a formatted one both match the +7 master.
    QTest::newRow("one number in two writings")
        << u"+79161234567"_s << QStringList {u"89161234567"_s, u"8 (916) 123-45-67"_s}
        << QList<bool> {true, true} << QList<qint64> {3, 2, 1};
    // A single differing last digit is refused.
    QTest::newRow("near miss") << u"+79161234567"_s << QStringList {u"+79161234568"_s} << QList<bool> {false}
                               << QList<qint64> {1};
}

void TestHistoryEvents::aggregateGroupsByNumber()
{
    QFETCH(QString, master);
    QFETCH(QStringList, offered);
    QFETCH(QList<bool>, accepted);
    QFETCH(QList<qint64>, ids);

    const HistoryEventConstPtr_t first = call(1, master);
    AggregateHistoryEvent aggregate(first, nullptr);
    for (qsizetype i = 0; i < offered.size(); ++i)
        QCOMPARE(aggregate.appendIfPossible(call(i + 2, offered.at(i))), accepted.at(i));
    // A null pointer is refused and leaves the group as it was.
    QVERIFY(!aggregate.appendIfPossible({}));

    QCOMPARE(idsOf(aggregate), ids);
    QCOMPARE(aggregate.getCount(), ids.size());
    // The master stays the first event after later ones join, while getLastEvent is the newest,
    // the head of ids.
    QCOMPARE(aggregate.getMasterEvent(), first);
    QCOMPARE(aggregate.getLastEvent()->id(), ids.first());
}

void TestHistoryEvents::aggregateDeletes()
{
    AggregateHistoryEvent aggregate(call(1, u"100"_s), nullptr);
    aggregate.appendIfPossible(call(2, u"100"_s));
    aggregate.appendIfPossible(call(3, u"100"_s));

    // An unknown id returns false and removes nothing.
    QVERIFY(!aggregate.deleteEvent(42));
    QCOMPARE(aggregate.getCount(), 3);
    // Deleting the master promotes the oldest remaining event, id 2, to master.
    QVERIFY(aggregate.deleteEvent(1));
    QCOMPARE(idsOf(aggregate), (QList<qint64> {3, 2}));
    QCOMPARE(aggregate.getMasterEvent()->id(), qint64(2));

    QVERIFY(aggregate.deleteEvent(3));
    QVERIFY(aggregate.deleteEvent(2));
    QCOMPARE(aggregate.getCount(), 0);
    QVERIFY(aggregate.getMasterEvent().isNull());
    QVERIFY(aggregate.getLastEvent().isNull());
    // Once emptied, the aggregate has no master to compare with and refuses even a matching
    // number.
    QVERIFY(!aggregate.appendIfPossible(call(4, u"100"_s)));
}

QTEST_GUILESS_MAIN(TestHistoryEvents)
#include "tst_historyevents.moc"
