// The category handlers of the usage-event funnel, driven through the whole
// funnel: every handler sees every notification, so each table row also shows
// that no other category answers. Each row starts on a fresh installation.
#include "accountsmodel.h"
#include "eventconstructor.h"
#include "eventfactory.h"
#include "eventhandler.h"
#include "eventobject.h"
#include "paymenteventhandler.h"
#include "paymenteventobject.h"
#include "simpleeventdata.h"
#include "testenvironment.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {

using Name = SimpleEventData::Name;

// One step of a table row. run() turns each one into a SimpleEventData in list order.
struct Notification
{
    Name name;
    QVariantMap values;
};
using Notifications = QList<Notification>;

// Without values a notification is never taken as a repeat, which some rows rely on when they send
// the same name twice.
Notification note(Name name, QVariantMap values = {})
{
    return {name, std::move(values)};
}

Notification authorizationChanged(int state)
{
    return note(SimpleEventData::AuthorizationChanged, {{u"state"_qs, state}});
}

Notification connectionChanged(int state)
{
    return note(SimpleEventData::AccountConnectionStateChanged, {{u"state"_qs, state}});
}

// Adds "phoneNumber" to the given values, replacing any entry of that name.
Notification call(Name name, const QString &number, QVariantMap values = {})
{
    values.insert(u"phoneNumber"_qs, number);
    return note(name, values);
}

// "category|action|label|value"; an age in seconds (a 64-bit number) shows as
// "age", since its size depends on the machine's speed; no value as "-".
QString render(const QList<QVariant> &record)
{
    // Argument 3 is the record's value. Elapsed ages arrive as 64-bit integers, while counts and
    // durations, such as a line count of 2, show as their text.
    const QVariant value = record.at(3);
    QString shown = u"-"_qs;
    // A lifetime of 3 seconds renders as "age", and a negative one as "negative age", so rows do
    // not depend on how long the case ran.
    if (value.typeId() == QMetaType::LongLong)
        shown = value.toLongLong() >= 0 ? u"age"_qs : u"negative age"_qs;
    else if (value.isValid())
        shown = value.toString();
    return QStringList {record.at(0).toString(), record.at(1).toString(), record.at(2).toString(), shown}
        .join(u'|');
}

// The spy is attached before the first notification, so only this call's records are returned. The
// funnel keeps its episodes between calls.
QStringList run(EventConstructor &funnel, const Notifications &notifications)
{
    QSignalSpy ready(&funnel, &EventConstructor::eventReady);
    for (const Notification &notification : notifications)
        funnel.handle(SimpleEventData(notification.name, notification.values));
    QStringList records;
    // std::as_const keeps the loop from detaching the spy's list.
    for (const QList<QVariant> &record : std::as_const(ready))
        records << render(record);
    return records;
}

// The same file for the same organization and application names; initTestCase must have set them
// first.
QSettings userSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                     QCoreApplication::applicationName());
}

// Exposes the live episodes of the payment handler.
class PaymentProbe : public PaymentEventHandler
{
public:
    using EventHandler::eventObjects;
};

} // namespace

// Needed so QTest::addColumn<Notifications> and QFETCH can carry the list in a table row.
Q_DECLARE_METATYPE(Notifications)

class tst_EventHandlers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void authorization_data();
    // Each case runs every row of its _data companion through runRow(), one new funnel per row.
    void authorization() { runRow(); }
    void registration_data();
    void registration() { runRow(); }
    void confirmationAndPhoneSelection_data();
    void confirmationAndPhoneSelection() { runRow(); }
    void application_data();
    void application() { runRow(); }
    void payment_data();
    void payment() { runRow(); }
    void conference_data();
    void conference() { runRow(); }
    void control_data();
    void control() { runRow(); }
    void screens_data();
    void screens() { runRow(); }
    void calls_data();
    void calls() { runRow(); }

    void paymentTryKeepsTheAmountInRoubles();
    void firstTimeMarksFollowThePrototypeNumbers();
    void unknownNumbersOnlyWarn();

private:
    static void addColumns();
    // Fetches a row's notifications and expected records and compares them with what a fresh
    // funnel emits.
    void runRow();

    // Has no current account, so no row depends on one.
    AccountsModel m_accounts;
};

void tst_EventHandlers::initTestCase()
{
    // The case stops unless homeIsIsolated() holds, before init() starts clearing the user-scope
    // settings file.
    QVERIFY(TestEnvironment::homeIsIsolated());
    // These names choose the settings file that init() clears and userSettings() reads.
    QCoreApplication::setOrganizationName(u"ZelTest"_qs);
    QCoreApplication::setApplicationName(u"handlers"_qs);
}

void tst_EventHandlers::init()
{
    // A fresh installation: no event seen yet.
    QSettings settings = userSettings();
    settings.clear();
    // sync() writes the cleared file out before the row's funnel is built.
    settings.sync();
}

void tst_EventHandlers::addColumns()
{
    QTest::addColumn<Notifications>("notifications");
    QTest::addColumn<QStringList>("records");
}

void tst_EventHandlers::runRow()
{
    QFETCH(Notifications, notifications);
    QFETCH(QStringList, records);
    // A new funnel per row, so no episode from an earlier row is still live.
    EventConstructor funnel(nullptr, m_accounts);
    QCOMPARE(run(funnel, notifications), records);
}

void tst_EventHandlers::authorization_data()
{
    addColumns();
    // On a fresh installation both the Initiated and the Success prototype fire for the first
    // time, so both are marked unique. Logout never is.
    QTest::newRow("sign-in, success, sign-out")
        << Notifications {authorizationChanged(1), authorizationChanged(2), authorizationChanged(0)}
        << QStringList {u"Authorization|Initiated unique||-"_qs, u"Authorization|Success unique||age"_qs,
                        u"Authorization|Logout||-"_qs};
    // Each authorising state used to start another episode that only a
    // sign-out of its own could end: successes multiplied and episodes piled up.
    QTest::newRow("authorising repeated continues the attempt")
        << Notifications {authorizationChanged(1), authorizationChanged(1), authorizationChanged(2),
                          authorizationChanged(0), authorizationChanged(0)}
        << QStringList {u"Authorization|Initiated unique||-"_qs, u"Authorization|Success unique||age"_qs,
                        u"Authorization|Logout||-"_qs};
    // Trace: 1 Initiated unique, 2 Success unique, 1 nothing, 2 Success (already marked), 0
    // Logout, 1 Initiated (already marked). Uniqueness is per prototype and per installation, not
    // per episode.
    QTest::newRow("renewed authorisation, then a new sign-in")
        << Notifications {authorizationChanged(1), authorizationChanged(2), authorizationChanged(1),
                          authorizationChanged(2), authorizationChanged(0), authorizationChanged(1)}
        << QStringList {u"Authorization|Initiated unique||-"_qs, u"Authorization|Success unique||age"_qs,
                        u"Authorization|Success||age"_qs, u"Authorization|Logout||-"_qs,
                        u"Authorization|Initiated||-"_qs};
    // A second 2 in the same episode adds no record.
    QTest::newRow("authorised twice in a row")
        << Notifications {authorizationChanged(1), authorizationChanged(2), authorizationChanged(2)}
        << QStringList {u"Authorization|Initiated unique||-"_qs, u"Authorization|Success unique||age"_qs};
    // Fail takes its label from "message"; without one the label is empty. Fail is never marked
    // unique in these rows.
    QTest::newRow("error during sign-in")
        << Notifications {authorizationChanged(1),
                          note(SimpleEventData::AuthorizationError, {{u"message"_qs, u"Wrong password"_qs}}),
                          note(SimpleEventData::AuthorizationError)}
        << QStringList {u"Authorization|Initiated unique||-"_qs, u"Authorization|Fail|Wrong password|-"_qs,
                        u"Authorization|Fail||-"_qs};
    // With no episode started, nothing answers, not even a state change that carries no "state".
    QTest::newRow("out of order: error, success and sign-out before any attempt") << Notifications {
        note(SimpleEventData::AuthorizationError, {{u"message"_qs, u"x"_qs}}), authorizationChanged(2),
        authorizationChanged(0), note(SimpleEventData::AuthorizationChanged)} << QStringList {};
}

void tst_EventHandlers::registration_data()
{
    addColumns();
    const Notification initiated = note(SimpleEventData::RegistrationInitiated);
    const Notification fail = note(SimpleEventData::RegistrationFail);
    const Notification userEnd = note(SimpleEventData::RegistrationUserEnd);
    const Notification activated = note(SimpleEventData::RegistrationAccountActivated);
    const Notification closed = note(SimpleEventData::RegistrationClosed);
    // Fail is recorded while the episode lives. The Fail after AccountActivated finds the episode
    // ended and adds nothing.
    QTest::newRow("registered") << Notifications {initiated, fail, activated, fail}
                                << QStringList {u"Registration|Initiated unique||-"_qs,
                                                u"Registration|Fail||-"_qs,
                                                u"Registration|AccountActivated unique||age"_qs};
    // After UserEnd, the close adds nothing, yet the later activation is still recorded with an
    // age.
    QTest::newRow("ended by the user, screen closed, then activated")
        << Notifications {initiated, userEnd, closed, activated}
        << QStringList {u"Registration|Initiated unique||-"_qs, u"Registration|UserEnd unique||age"_qs,
                        u"Registration|AccountActivated unique||age"_qs};
    // Closing the screen gives Abort and ends the episode, so the later Fail and close add
    // nothing.
    QTest::newRow("screen closed") << Notifications {initiated, closed, fail, closed}
                                   << QStringList {u"Registration|Initiated unique||-"_qs,
                                                   u"Registration|Abort||-"_qs};
    // The second Initiated is recorded without " unique", and a single Fail follows, so only one
    // episode is live after a new start.
    QTest::newRow("a new start replaces the old one")
        << Notifications {initiated, initiated, fail, activated, fail}
        << QStringList {u"Registration|Initiated unique||-"_qs, u"Registration|Initiated||-"_qs,
                        u"Registration|Fail||-"_qs, u"Registration|AccountActivated unique||age"_qs};
    QTest::newRow("out of order: nothing started")
        << Notifications {userEnd, closed, activated, fail} << QStringList {};
}

void tst_EventHandlers::confirmationAndPhoneSelection_data()
{
    addColumns();
    const Notification confirmation = note(SimpleEventData::ConfirmationInitiated);
    const Notification confirmationFail = note(SimpleEventData::ConfirmationFail);
    const Notification confirmed = note(SimpleEventData::ConfirmationSuccess);
    // The Fail after Success adds nothing, because Success ends the confirmation.
    QTest::newRow("code confirmed") << Notifications {confirmation, confirmationFail, confirmed,
                                                      confirmationFail}
                                    << QStringList {u"Confirmation|Initiated unique||-"_qs,
                                                    u"Confirmation|Fail||-"_qs,
                                                    u"Confirmation|Success unique||age"_qs};
    // Unlike phone selection, a repeated ConfirmationInitiated records Initiated again.
    QTest::newRow("code asked again")
        << Notifications {confirmation, confirmation}
        << QStringList {u"Confirmation|Initiated unique||-"_qs, u"Confirmation|Initiated||-"_qs};
    // One notification, two handlers, in handler order: the registration
    // aborts, the confirmation ends silently.
    QTest::newRow("registration closed during confirmation")
        << Notifications {note(SimpleEventData::RegistrationInitiated), confirmation,
                          note(SimpleEventData::RegistrationClosed), confirmed}
        << QStringList {u"Registration|Initiated unique||-"_qs, u"Confirmation|Initiated unique||-"_qs,
                        u"Registration|Abort||-"_qs};
    // Nothing started, so neither notification is answered.
    QTest::newRow("confirmed without a code asked")
        << Notifications {confirmed, confirmationFail} << QStringList {};

    const Notification selection = note(SimpleEventData::PhoneSelectionInitiated);
    // Skip ends the selection, so the later Success adds nothing.
    QTest::newRow("number skipped") << Notifications {selection, note(SimpleEventData::PhoneSelectionSkip),
                                                      note(SimpleEventData::PhoneSelectionSuccess)}
                                    << QStringList {u"Phone selection|Initiated unique||-"_qs,
                                                    u"Phone selection|Skip||-"_qs};
    // The second selection start adds nothing. Success carries no age, unlike the confirmation
    // Success.
    QTest::newRow("number chosen") << Notifications {selection, selection,
                                                     note(SimpleEventData::PhoneSelectionSuccess)}
                                   << QStringList {u"Phone selection|Initiated unique||-"_qs,
                                                   u"Phone selection|Success unique||-"_qs};
    // After Fail, a new start records Initiated again, now without " unique".
    QTest::newRow("failed, then again")
        << Notifications {selection, note(SimpleEventData::PhoneSelectionFail), selection}
        << QStringList {u"Phone selection|Initiated unique||-"_qs, u"Phone selection|Fail||-"_qs,
                        u"Phone selection|Initiated||-"_qs};
    QTest::newRow("choice without a start")
        << Notifications {note(SimpleEventData::PhoneSelectionFail)} << QStringList {};
}

void tst_EventHandlers::application_data()
{
    addColumns();
    const Notification launch = note(SimpleEventData::ApplicationLaunch);
    const Notification terminate = note(SimpleEventData::ApplicationTerminate);
    // Going by the expected records, state 14 gives Connecting, both 15 and 8 give Connected, and
    // 16 gives no record. Terminate ends the run with an age.
    QTest::newRow("run with its connection")
        << Notifications {launch,
                          connectionChanged(14),
                          connectionChanged(15),
                          connectionChanged(8),
                          connectionChanged(16),
                          terminate}
        << QStringList {u"Application|Launch unique||-"_qs, u"Application|Connecting||age"_qs,
                        u"Application|Connected||age"_qs, u"Application|Connected||age"_qs,
                        u"Application|Terminate||age"_qs};
    // The second launch adds nothing, yet the state change after Terminate is still recorded as
    // Connected.
    QTest::newRow("only the first launch of the process")
        << Notifications {launch, terminate, launch, connectionChanged(15)}
        << QStringList {u"Application|Launch unique||-"_qs, u"Application|Terminate||age"_qs,
                        u"Application|Connected||age"_qs};
    // The second 15 has the same name and values as the first, so it is dropped as a repeat.
    QTest::newRow("same state repeated")
        << Notifications {launch, connectionChanged(15), connectionChanged(15)}
        << QStringList {u"Application|Launch unique||-"_qs, u"Application|Connected||age"_qs};
    // Before any launch nothing answers, including a state change that carries no "state".
    QTest::newRow("out of order: before the launch")
        << Notifications {connectionChanged(15), terminate,
                          note(SimpleEventData::AccountConnectionStateChanged)}
        << QStringList {};
}

void tst_EventHandlers::payment_data()
{
    addColumns();
    const Notification started = note(SimpleEventData::PaymentStarted);
    const Notification closed = note(SimpleEventData::PaymentClosed);
    const Notification success = note(SimpleEventData::PaymentSuccessed);
    const Notification aborted = note(SimpleEventData::PaymentAborted);
    // Payment records never carry " unique" and use lower-case actions. The Success after close
    // adds nothing.
    QTest::newRow("paid") << Notifications {
        started, note(SimpleEventData::PaymentTry, {{u"amount"_qs, 150}}), success, closed,
        success} << QStringList {u"Payment|init||-"_qs, u"Payment|try||-"_qs, u"Payment|success||-"_qs};
    // The second start adds nothing, and the Aborted after close finds no episode.
    QTest::newRow("aborted") << Notifications {started, started, aborted, closed, aborted}
                             << QStringList {u"Payment|init||-"_qs, u"Payment|abort||-"_qs};
    QTest::newRow("out of order: no start") << Notifications {success, aborted, closed} << QStringList {};
}

void tst_EventHandlers::conference_data()
{
    addColumns();
    const Notification add = note(SimpleEventData::ConferenceAddCall);
    const Notification remove = note(SimpleEventData::ConferenceRemoveCall);
    const Notification abort = note(SimpleEventData::ConferenceAbort);
    // The value is the count of joined lines: 1, 2, then 1, 0. Reaching 0 also emits Ended with an
    // age.
    QTest::newRow("two lines join and leave")
        << Notifications {add, add, remove, remove}
        << QStringList {u"Conference|Initiated unique||-"_qs, u"Conference|Add call||1"_qs,
                        u"Conference|Add call||2"_qs,         u"Conference|Remove call||1"_qs,
                        u"Conference|Remove call||0"_qs,      u"Conference|Ended||age"_qs};
    // Abort ends the conference whatever the line count, so the later Remove adds nothing.
    QTest::newRow("aborted with two lines")
        << Notifications {add, add, abort, remove}
        << QStringList {u"Conference|Initiated unique||-"_qs, u"Conference|Add call||1"_qs,
                        u"Conference|Add call||2"_qs, u"Conference|Ended||age"_qs};
    // After Ended, a new Add starts another episode, whose Initiated is no longer unique.
    QTest::newRow("a second conference")
        << Notifications {add, remove, add}
        << QStringList {u"Conference|Initiated unique||-"_qs, u"Conference|Add call||1"_qs,
                        u"Conference|Remove call||0"_qs,      u"Conference|Ended||age"_qs,
                        u"Conference|Initiated||-"_qs,        u"Conference|Add call||1"_qs};
    // With no line joined, Remove and Abort find no conference.
    QTest::newRow("out of order: lines leave none joined") << Notifications {remove, abort} << QStringList {};
}

void tst_EventHandlers::control_data()
{
    addColumns();
    const Notification launch = note(SimpleEventData::ApplicationLaunch);
    const QString launched = u"Application|Launch unique||-"_qs;
    const auto dialing = [](const QString &number) {
        return note(SimpleEventData::Dialing, {{u"number"_qs, number}});
    };
    const auto microphone = [](bool enable) {
        return note(SimpleEventData::MicrophoneSwitched, {{u"enable"_qs, enable}});
    };
    // Trace: only numbers exactly four characters long give Dialing. Of 1, 12, 123, 1234, 12345,
    // 123, 1234, "", 0123456789, the two 1234 give records. The second 1234 is no repeat, because
    // 123 came between.
    QTest::newRow("dialing reaches four characters")
        << Notifications {launch,
                          dialing(u"1"_qs),
                          dialing(u"12"_qs),
                          dialing(u"123"_qs),
                          dialing(u"1234"_qs),
                          dialing(u"12345"_qs),
                          dialing(u"123"_qs),
                          dialing(u"1234"_qs),
                          dialing(QString()),
                          dialing(u"0123456789"_qs)}
        << QStringList {launched, u"Control|Dialing||-"_qs, u"Control|Dialing||-"_qs};
    // The repeated microphone(false) is dropped. The SpeakerSwitched with no "enable" gives the
    // "Off" label and is no repeat, because it has no values.
    QTest::newRow("microphone and speaker")
        << Notifications {launch,
                          microphone(false),
                          microphone(false),
                          microphone(true),
                          note(SimpleEventData::SpeakerSwitched, {{u"enable"_qs, true}}),
                          note(SimpleEventData::SpeakerSwitched)}
        << QStringList {launched, u"Control|Microphone|Off|-"_qs, u"Control|Microphone|On|-"_qs,
                        u"Control|Speaker|On|-"_qs, u"Control|Speaker|Off|-"_qs};
    // The first Avatar setted has an empty label. Photo and File add no record of their own but
    // label the next Avatar setted, and File still labels it after the AvatarMenu that came
    // between.
    QTest::newRow("avatar") << Notifications {launch,
                                              note(SimpleEventData::AvatarSetted),
                                              note(SimpleEventData::AvatarPhoto),
                                              note(SimpleEventData::AvatarSetted),
                                              note(SimpleEventData::AvatarFile),
                                              note(SimpleEventData::AvatarMenu),
                                              note(SimpleEventData::AvatarSetted)}
                            << QStringList {launched, u"Control|Avatar setted||-"_qs,
                                            u"Control|Avatar setted|Photo|-"_qs,
                                            u"Control|Avatar menu activated||-"_qs,
                                            u"Control|Avatar setted|File|-"_qs};
    // Control answers nothing before ApplicationLaunch.
    QTest::newRow("out of order: before the launch")
        << Notifications {microphone(true), dialing(u"1234"_qs), note(SimpleEventData::AvatarMenu)}
        << QStringList {};
}

void tst_EventHandlers::screens_data()
{
    addColumns();
    const Notification faqOpened = note(SimpleEventData::FaqOpened);
    const Notification faqClosed = note(SimpleEventData::FaqClosed);
    const auto question = [](const QString &text) {
        return note(SimpleEventData::FaqQuestionActivated, {{u"question"_qs, text}});
    };
    // The repeated "How?" is dropped, the second open adds nothing, and only the first close is
    // recorded. Opened and Closed are both first-time actions.
    QTest::newRow("questions") << Notifications {faqOpened,
                                                 question(u"How?"_qs),
                                                 question(u"How?"_qs),
                                                 question(u"Why?"_qs),
                                                 faqOpened,
                                                 faqClosed,
                                                 faqClosed}
                               << QStringList {
                                      u"FAQ|Opened unique||-"_qs, u"FAQ|Question activated|How?|-"_qs,
                                      u"FAQ|Question activated|Why?|-"_qs, u"FAQ|Closed unique||-"_qs};
    // No FAQ episode, so neither the question nor the close is answered.
    QTest::newRow("questions, screen not open")
        << Notifications {question(u"How?"_qs), faqClosed} << QStringList {};
    // About records never carry " unique", even on a fresh installation. Rate us after Closed
    // finds no episode.
    QTest::newRow("about") << Notifications {note(SimpleEventData::AboutOpened),
                                             note(SimpleEventData::FacebookClicked),
                                             note(SimpleEventData::RateUsClicked),
                                             note(SimpleEventData::AboutClosed),
                                             note(SimpleEventData::RateUsClicked)}
                           << QStringList {u"About|Opened||-"_qs, u"About|Facebook clicked||-"_qs,
                                           u"About|Rate us clicked||-"_qs, u"About|Closed||-"_qs};
    const Notification cardOpened = note(SimpleEventData::ContactCardOpened);
    const Notification cardClosed = note(SimpleEventData::ContactCardClosed);
    // Before any list click, Opened has an empty label.
    QTest::newRow("contact card before any list click")
        << Notifications {cardOpened, cardClosed}
        << QStringList {u"ContactCard|Opened||-"_qs, u"ContactCard|Closed||-"_qs};
    // Trace: each Opened is labelled by the last list click before it. Press-and-hold does not
    // count, so Missed labels the first Opened. A click while the card is open labels the next
    // Opened: Personal, Recents, Work.
    QTest::newRow("contact card from the lists")
        << Notifications {note(SimpleEventData::MissedContactClicked),
                          note(SimpleEventData::WorkContactPressAndHold),
                          cardOpened,
                          note(SimpleEventData::PersonalContactClicked),
                          cardClosed,
                          cardOpened,
                          cardClosed,
                          note(SimpleEventData::RecentsContactClicked),
                          cardOpened,
                          note(SimpleEventData::WorkContactClicked),
                          cardClosed,
                          cardOpened}
        << QStringList {u"ContactCard|Opened|Missed|-"_qs,   u"ContactCard|Closed||-"_qs,
                        u"ContactCard|Opened|Personal|-"_qs, u"ContactCard|Closed||-"_qs,
                        u"ContactCard|Opened|Recents|-"_qs,  u"ContactCard|Closed||-"_qs,
                        u"ContactCard|Opened|Work|-"_qs};
    // Without a launch or an open card, none of these gives a record.
    QTest::newRow("avatar notifications alone")
        << Notifications {note(SimpleEventData::AvatarMenu), note(SimpleEventData::AvatarFile),
                          note(SimpleEventData::AvatarSetted), cardClosed}
        << QStringList {};
}

void tst_EventHandlers::calls_data()
{
    addColumns();
    const QString number = u"101"_qs;
    // Six notifications give seven records, so one notification can give more than one. Standby
    // off carries 12, the pausedDuration sent, and Ended carries 42, the duration sent with
    // CallAddCall.
    QTest::newRow("incoming call answered, held, resumed and ended")
        << Notifications {call(SimpleEventData::CallAddCall, number,
                               {{u"direction"_qs, 1}, {u"state"_qs, 0}, {u"duration"_qs, 42}}),
                          call(SimpleEventData::CallStateChanged, number, {{u"state"_qs, 1}}),
                          call(SimpleEventData::CallStateChanged, number, {{u"state"_qs, 4}}),
                          call(SimpleEventData::CallStateChanged, number, {{u"state"_qs, 4}, {u"x"_qs, 1}}),
                          call(SimpleEventData::CallStateChanged, number,
                               {{u"state"_qs, 1}, {u"pausedDuration"_qs, 12}}),
                          call(SimpleEventData::CallRemoveCall, number)}
        << QStringList {u"Call|Initiated unique||-"_qs, u"Call|Answered unique||-"_qs,
                        u"Call|Standby on||-"_qs,       u"Call|Answered||-"_qs,
                        u"Call|Standby off||12"_qs,     u"Call|Ended unique||42"_qs,
                        u"Call|Answered||-"_qs};
    // Both calls share a number: one Remove ends only one of them, with value 0 since no duration
    // was given. The remaining call then records Declined.
    QTest::newRow("two calls of one number end one at a time")
        << Notifications {call(SimpleEventData::CallAddCall, number),
                          call(SimpleEventData::CallAddCall, number),
                          call(SimpleEventData::CallRemoveCall, number),
                          call(SimpleEventData::CallErrorChanged, number, {{u"error"_qs, 4}})}
        << QStringList {u"Call|Initiated unique||-"_qs, u"Call|Initiated||-"_qs, u"Call|Ended unique||0"_qs,
                        u"Call|Declined unique||-"_qs};
    // Transfered is recorded although "B" matches no live call, because "A" does.
    QTest::newRow("transfer names the calls it joins")
        << Notifications {call(SimpleEventData::CallAddCall, u"A"_qs),
                          call(SimpleEventData::CallAddCall, u"C"_qs),
                          note(SimpleEventData::CallTransfered,
                               {{u"phoneNumber1"_qs, u"A"_qs}, {u"phoneNumber2"_qs, u"B"_qs}})}
        << QStringList {u"Call|Initiated unique||-"_qs, u"Call|Initiated||-"_qs,
                        u"Call|Transfered unique||-"_qs};
    // Notifications for 102 match no live call, so only 101's start and end are recorded.
    QTest::newRow("another number's state changes nothing")
        << Notifications {call(SimpleEventData::CallAddCall, number, {{u"direction"_qs, 1}}),
                          call(SimpleEventData::CallStateChanged, u"102"_qs, {{u"state"_qs, 1}}),
                          call(SimpleEventData::CallErrorChanged, u"102"_qs, {{u"error"_qs, 4}}),
                          call(SimpleEventData::CallRemoveCall, u"102"_qs),
                          call(SimpleEventData::CallRemoveCall, number)}
        << QStringList {u"Call|Initiated unique||-"_qs, u"Call|Ended unique||0"_qs};
    QTest::newRow("out of order: removed and changed before it started")
        << Notifications {call(SimpleEventData::CallRemoveCall, number),
                          call(SimpleEventData::CallStateChanged, number, {{u"state"_qs, 1}}),
                          note(SimpleEventData::Dialing, {{u"number"_qs, number}})}
        << QStringList {};
}

// Drives the payment handler directly, without a funnel, to read the money kept on its single
// episode.
void tst_EventHandlers::paymentTryKeepsTheAmountInRoubles()
{
    PaymentProbe handler;
    handler.handle(SimpleEventData(SimpleEventData::PaymentStarted, {}));
    // The amount arrives as the text "150" and is kept as 150 roubles.
    handler.handle(SimpleEventData(SimpleEventData::PaymentTry, {{u"amount"_qs, u"150"_qs}}));
    QCOMPARE(handler.eventObjects.size(), 1);
    const auto *payment = dynamic_cast<PaymentEventObject *>(handler.eventObjects.constFirst().get());
    QVERIFY(payment);
    QCOMPARE(payment->money(), Money(150, Money::RUB));
    // A try without "amount" sets the kept money back to 0 roubles on the same episode object.
    handler.handle(SimpleEventData(SimpleEventData::PaymentTry, {}));
    QCOMPARE(payment->money(), Money(0, Money::RUB));
}

void tst_EventHandlers::firstTimeMarksFollowThePrototypeNumbers()
{
    // Each of these fires a first-time prototype once on a fresh installation, giving the 18
    // unique records checked below.
    const Notifications everyFirstTime {
        authorizationChanged(1),
        authorizationChanged(2),
        note(SimpleEventData::RegistrationInitiated),
        note(SimpleEventData::RegistrationUserEnd),
        note(SimpleEventData::RegistrationAccountActivated),
        note(SimpleEventData::ConfirmationInitiated),
        note(SimpleEventData::ConfirmationSuccess),
        note(SimpleEventData::PhoneSelectionInitiated),
        note(SimpleEventData::PhoneSelectionSuccess),
        note(SimpleEventData::ApplicationLaunch),
        note(SimpleEventData::ConferenceAddCall),
        note(SimpleEventData::FaqOpened),
        note(SimpleEventData::FaqClosed),
        call(SimpleEventData::CallAddCall, u"101"_qs, {{u"direction"_qs, 1}, {u"state"_qs, 1}}),
        note(SimpleEventData::CallTransfered, {{u"phoneNumber1"_qs, u"101"_qs}}),
        call(SimpleEventData::CallErrorChanged, u"101"_qs, {{u"error"_qs, 4}}),
        call(SimpleEventData::CallRemoveCall, u"101"_qs),
    };
    {
        // Prototypes built before the funnel do not shift its numbers.
        const QSharedPointer<EventHandler> unrelated = makeEventHandler(13);
        EventConstructor funnel(nullptr, m_accounts);
        const QStringList first = run(funnel, everyFirstTime);
        // All 18 records of the first run carry " unique".
        QCOMPARE(first.filter(u" unique|"_qs).size(), 18);
    }
    QSettings settings = userSettings();
    QStringList keys = settings.allKeys();
    // Sorts by the digits after "Event_" (6 characters), so "Event_9" comes before "Event_11",
    // which plain text order would reverse.
    std::sort(keys.begin(), keys.end(),
              [](const QString &a, const QString &b) { return a.mid(6).toInt() < b.mid(6).toInt(); });
    // The marks must equal this list exactly, so changing the order or count of the funnel's
    // prototypes changes these numbers.
    const QList<int> numbers {0, 2, 4, 6, 7, 9, 11, 12, 14, 16, 24, 28, 30, 42, 43, 44, 45, 47};
    QStringList expected;
    for (int number : numbers)
        expected << QStringLiteral("Event_%1").arg(number);
    QCOMPARE(keys, expected);
    for (const QString &key : std::as_const(keys))
        QCOMPARE(settings.value(key).toString(), u"false"_qs);

    // The next run of the program: nothing is new any more.
    EventConstructor nextRun(nullptr, m_accounts);
    // A new funnel reads the "false" marks, so no record is unique any more.
    QCOMPARE(run(nextRun, everyFirstTime).filter(u" unique|"_qs), QStringList());
    // A key set back to "true" marks its event once more.
    settings.setValue(u"Event_28"_qs, u"true"_qs);
    // Written out so the next funnel reads "true" for Event_28.
    settings.sync();
    EventConstructor thirdRun(nullptr, m_accounts);
    // Only FAQ Opened is unique again, so Event_28 is its mark.
    QCOMPARE(run(thirdRun, {note(SimpleEventData::FaqOpened)}), QStringList {u"FAQ|Opened unique||-"_qs});
}

void tst_EventHandlers::unknownNumbersOnlyWarn()
{
    // Each expected warning is declared before the call that prints it. An expected message that
    // never arrives fails the case.
    QTest::ignoreMessage(QtWarningMsg, "Unknown EventHandler: 14");
    // Unknown handler numbers give a null handler.
    QVERIFY(!makeEventHandler(14));
    QTest::ignoreMessage(QtWarningMsg, "Unknown EventHandler: 0");
    QVERIFY(!makeEventHandler(0));
    QTest::ignoreMessage(QtWarningMsg, "Unknown event object: Odd");
    // An unknown object name still gives a plain object that keeps the name, with only a warning.
    const QSharedPointer<EventObject> plain = makeEventObject(12, u"Odd"_qs);
    QVERIFY(plain);
    QCOMPARE(plain->name, u"Odd"_qs);
}

QTEST_GUILESS_MAIN(tst_EventHandlers)
#include "tst_eventhandlers.moc"
