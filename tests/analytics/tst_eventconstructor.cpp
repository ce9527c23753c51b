// The usage-event funnel with a category handler of the test's own, added
// behind the funnel's own handlers: episodes start and finish on
// notifications, prototypes fire in attach order, repeats are dropped,
// first-time actions are marked once per installation, and every record
// carries the current account's personal account.
#include "accountsmodel.h"
#include "event.h"
#include "eventconstructor.h"
#include "eventhandler.h"
#include "eventobject.h"
#include "simpleeventdata.h"
#include "testenvironment.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {
using Name = SimpleEventData::Name;

// A create prototype whose record takes the episode's name as its category. The " unique" suffix
// is added only while isUnique() holds, so firstTimeIsMarkedOncePerInstallation sees it on the
// first Opened record alone, and episodeRecordsInOrder strips it before comparing.
class Opened : public CreateEvent
{
public:
    EventData data(EventObject *object) override
    {
        EventData record;
        record.category = object->name;
        record.action = u"Opened"_qs;
        if (isUnique())
            record.action += u" unique"_qs;
        return record;
    }
};

// Answers two notification names. isReady() stores the "question" value for the following data()
// call, so data() labels the record from the last accepted notification. A MicrophoneSwitched
// carries no "question", so its record gets an empty label.
class Asked : public Event
{
public:
    bool isReady(EventObject *, const SimpleEventData &notification) override
    {
        if (notification.name() != SimpleEventData::FaqQuestionActivated
            && notification.name() != SimpleEventData::MicrophoneSwitched)
            return false;
        // A missing key gives an invalid QVariant, whose toString() is empty, so no question means
        // an empty label rather than a skipped record.
        m_question = notification.values().value(u"question"_qs).toString();
        return true;
    }
    EventData data(EventObject *object) override
    {
        EventData record;
        record.category = object->name;
        record.action = u"Asked"_qs;
        record.label = m_question;
        return record;
    }

private:
    QString m_question;
};

// A destroy prototype whose value is the episode's lifetime; episodeRecordsInOrder checks that
// this arrives as a 64-bit integer.
class Closed : public DestroyEvent
{
public:
    EventData data(EventObject *object) override
    {
        EventData record;
        record.category = object->name;
        record.action = u"Closed"_qs;
        record.value = object->lifeTime();
        return record;
    }
};

// Episodes from AboutOpened (always a new one) to AboutClosed (the oldest).
class DemoHandler : public EventHandler
{
public:
    // The prototypes are added in this order, which the episode test expects to match the order of
    // their records: Opened, then Asked, then Closed.
    DemoHandler()
    {
        addEvent(QSharedPointer<Opened>::create());
        addEvent(QSharedPointer<Asked>::create());
        addEvent(QSharedPointer<Closed>::create());
    }
    // Only AboutOpened starts an episode, and each one makes a new "Demo" object, so two
    // AboutOpened in a row leave two live episodes.
    QSharedPointer<EventObject> createEventObject(const SimpleEventData &notification) override
    {
        if (notification.name() != SimpleEventData::AboutOpened)
            return nullptr;
        return QSharedPointer<EventObject>::create(u"Demo"_qs);
    }
    // AboutClosed picks the first live episode, the oldest. With none live it answers null, so a
    // surplus AboutClosed gives no record.
    QSharedPointer<EventObject> destroyEventObject(const SimpleEventData &notification) override
    {
        if (notification.name() != SimpleEventData::AboutClosed || eventObjects.isEmpty())
            return nullptr;
        return eventObjects.constFirst();
    }
};

// The records of the test's own category; the funnel's handlers answer some
// of the same notifications.
QList<QList<QVariant>> demoRecords(const QSignalSpy &spy)
{
    QList<QList<QVariant>> result;
    // Each spy entry is the argument list of one eventReady. Argument 0 is the category, which
    // separates "Demo" from records the funnel's own handlers emit for the same notifications.
    for (const QList<QVariant> &record : spy) {
        if (record.at(0).toString() == u"Demo"_qs)
            result << record;
    }
    return result;
}

// Argument 1 of each "Demo" record is its action.
QStringList actions(const QSignalSpy &spy)
{
    QStringList result;
    const QList<QList<QVariant>> records = demoRecords(spy);
    for (const QList<QVariant> &record : records)
        result << record.at(1).toString();
    return result;
}
} // namespace

class tst_EventConstructor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void episodeRecordsInOrder();
    void repeatedValuesReachNoPrototype();
    void firstTimeIsMarkedOncePerInstallation();
    void recordsCarryThePersonalAccount();
    void emptyQueueAnswersAnEmptyRecord();

private:
    // Shared by the cases that need no account; it never gets a current account here.
    AccountsModel m_accounts;
};

void tst_EventConstructor::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QCoreApplication::setOrganizationName(u"ZelTest"_qs);
    QCoreApplication::setApplicationName(u"funnel"_qs);
}

void tst_EventConstructor::init()
{
    // Every funnel numbers its prototypes alike: a fresh installation per case.
    QSettings ini(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                  QCoreApplication::applicationName());
    // Removing every key, the Event_N marks included, lets each case see first-time actions as new
    // again.
    ini.clear();
}

void tst_EventConstructor::episodeRecordsInOrder()
{
    EventConstructor funnel(nullptr, m_accounts);
    funnel.addHandler(QSharedPointer<DemoHandler>::create());
    QSignalSpy ready(&funnel, &EventConstructor::eventReady);

    funnel.handle(SimpleEventData(SimpleEventData::FaqOpened, {}));
    QCOMPARE(demoRecords(ready).count(), 0); // no episode, no start rule

    funnel.handle(SimpleEventData(SimpleEventData::AboutOpened, {}));
    funnel.handle(SimpleEventData(SimpleEventData::FaqQuestionActivated, {{u"question"_qs, u"Why?"_qs}}));
    // A second episode starts while the first is live; closing finishes the
    // oldest, which still sees the closing notification.
    funnel.handle(SimpleEventData(SimpleEventData::AboutOpened, {}));
    // Trace: episodes A and B are live. The first close ends A (Closed), the second ends B
    // (Closed), and the third finds none and adds nothing. That gives five records in all.
    funnel.handle(SimpleEventData(SimpleEventData::AboutClosed, {}));
    funnel.handle(SimpleEventData(SimpleEventData::AboutClosed, {}));
    funnel.handle(SimpleEventData(SimpleEventData::AboutClosed, {}));

    QStringList got = actions(ready);
    for (QString &action : got)
        action.remove(u" unique"_qs);
    QCOMPARE(got, (QStringList {u"Opened"_qs, u"Asked"_qs, u"Opened"_qs, u"Closed"_qs, u"Closed"_qs}));
    const QList<QList<QVariant>> records = demoRecords(ready);
    // Record 1 is A's Asked, and argument 2 is its label.
    QCOMPARE(records.at(1).at(2).toString(), u"Why?"_qs);
    // Record 3 is A's Closed, and argument 3 is its value, the lifetime.
    QCOMPARE(records.at(3).at(3).typeId(), QMetaType::LongLong);
}

void tst_EventConstructor::repeatedValuesReachNoPrototype()
{
    EventConstructor funnel(nullptr, m_accounts);
    funnel.addHandler(QSharedPointer<DemoHandler>::create());
    funnel.handle(SimpleEventData(SimpleEventData::AboutOpened, {}));
    // The spy is attached after the episode starts, so that Opened record is not counted.
    QSignalSpy ready(&funnel, &EventConstructor::eventReady);

    const QVariantMap why {{u"question"_qs, u"Why?"_qs}};
    funnel.handle(SimpleEventData(SimpleEventData::FaqQuestionActivated, why));
    // Same name, same values: dropped, so the count stays at 1.
    funnel.handle(SimpleEventData(SimpleEventData::FaqQuestionActivated, why));
    QCOMPARE(demoRecords(ready).count(), 1);
    funnel.handle(SimpleEventData(SimpleEventData::FaqQuestionActivated, {{u"question"_qs, u"How?"_qs}}));
    funnel.handle(SimpleEventData(SimpleEventData::FaqQuestionActivated, why));
    // "How?" differs from "Why?", and the final "Why?" differs from the "How?" before it, so both
    // count: a value is a repeat only against the notification just before it.
    QCOMPARE(demoRecords(ready).count(), 3);
    // Without values a notification is never a repeat.
    funnel.handle(SimpleEventData(SimpleEventData::MicrophoneSwitched, {}));
    // Asked also answers MicrophoneSwitched, so both of these add a record: 3 + 2 = 5.
    funnel.handle(SimpleEventData(SimpleEventData::MicrophoneSwitched, {}));
    QCOMPARE(demoRecords(ready).count(), 5);
}

void tst_EventConstructor::firstTimeIsMarkedOncePerInstallation()
{
    EventConstructor funnel(nullptr, m_accounts);
    auto handler = QSharedPointer<DemoHandler>::create();
    funnel.addHandler(handler);
    QSignalSpy ready(&funnel, &EventConstructor::eventReady);
    funnel.handle(SimpleEventData(SimpleEventData::AboutOpened, {}));
    funnel.handle(SimpleEventData(SimpleEventData::AboutOpened, {}));
    QCOMPARE(actions(ready), (QStringList {u"Opened unique"_qs, u"Opened"_qs}));

    QSettings ini(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                  QCoreApplication::applicationName());
    // Marks are keys "Event_" plus digits. Once a first time has been recorded, each mark holds
    // "false".
    const QStringList marked = ini.allKeys().filter(QRegularExpression(u"^Event_\\d+$"_qs));
    QVERIFY(!marked.isEmpty());
    for (const QString &key : marked)
        QCOMPARE(ini.value(key).toString(), u"false"_qs);
}

void tst_EventConstructor::recordsCarryThePersonalAccount()
{
    // A case-local model, so making an account current does not leak into m_accounts for later
    // cases.
    AccountsModel accounts;
    EventConstructor funnel(nullptr, accounts);
    funnel.addHandler(QSharedPointer<DemoHandler>::create());
    QSignalSpy ready(&funnel, &EventConstructor::eventReady);
    funnel.handle(SimpleEventData(SimpleEventData::AboutOpened, {}));
    // Argument 4 is a map, which stays empty while no account is current.
    QVERIFY(demoRecords(ready).constLast().at(4).toMap().isEmpty());

    auto account = Model::Accounts::AccountPtr_t::create();
    account->setLogin(u"alice"_qs);
    accounts.add(account);
    accounts.setCurrent(account);
    funnel.handle(SimpleEventData(SimpleEventData::FaqQuestionActivated, {{u"question"_qs, u"Q"_qs}}));
    // Present even when the account has none.
    QCOMPARE(demoRecords(ready).constLast().at(4).toMap(),
             (QVariantMap {{u"personal_account"_qs, QString()}}));
}

void tst_EventConstructor::emptyQueueAnswersAnEmptyRecord()
{
    // Built directly, outside any funnel, so its queue starts empty.
    EventObject object(u"Demo"_qs);
    const EventData record = object.dequeueEventData();
    QVERIFY(record.isEmpty);
    QVERIFY(record.category.isEmpty());
    QVERIFY(!record.value.isValid());
}

QTEST_GUILESS_MAIN(tst_EventConstructor)
#include "tst_eventconstructor.moc"
