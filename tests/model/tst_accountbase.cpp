/*
 * Checks the account record: its defaults, and that each setter announces its own signal only when
 * the value really changes. It also covers how id, balance and the SIP domain drive the derived
 * empty, balance-empty and TL states, and what assignment, copying and the shared empty record do.
 * Setters are called by name through the meta-object, with values from one table of non-default
 * values, while a recorder connected to every signal of the record captures what each step
 * announces. QML checks show which properties, enums and types the record and the accounts list
 * expose, and the last case pins the stored numbers of the extension fields.
 */
#include "accountbase.h"
#include "accountbaseview.h"
#include "accountextensionfields.h"
#include "commandlineparser.h"
#include "typeregistratorprocessor.h"

#include <QMetaEnum>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <thread>

using namespace Model::Accounts;
using namespace Qt::StringLiterals;

namespace {

// Records the names of the signals an object emits, in order.
class SignalRecorder : public QObject
{
    Q_OBJECT

public:
    // Starting at QObject's own method count skips QObject's signals, so only the watched class's
    // signals are recorded. meta is the object's dynamic meta-object, so a subclass's signals
    // count too. record() takes no arguments, so it can be connected to any signal.
    explicit SignalRecorder(QObject *watched)
    {
        const QMetaObject *meta = watched->metaObject();
        const QMetaMethod record = metaObject()->method(metaObject()->indexOfSlot("record()"));
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                connect(watched, meta->method(i), this, record);
    }

    // Bare signal names, without parameter lists, in the order they were emitted.
    QList<QByteArray> names;

public slots:
    // sender() and senderSignalIndex() are only meaningful here because record() runs only as a
    // slot of a watched signal.
    void record() { names.append(sender()->metaObject()->method(senderSignalIndex()).name()); }
};

// Matches on the bare name, ignoring parameters, and returns the first match in index order, so
// base-class methods come first. An invalid QMetaMethod means nothing was found.
QMetaMethod methodNamed(const QObject &object, const QByteArray &name)
{
    const QMetaObject *meta = object.metaObject();
    for (int i = 0; i < meta->methodCount(); ++i)
        if (meta->method(i).name() == name)
            return meta->method(i);
    return QMetaMethod();
}

// Calls a setter through the meta-object, as QML and queued callers do.
bool callSetter(Base &account, const QByteArray &setter, const QVariant &value)
{
    // A setter is only called with exactly one parameter of exactly the value's meta type; no
    // conversion is tried. A table row whose value type differs from the setter's parameter
    // therefore makes callSetter return false, and the QVERIFY around it fails.
    const QMetaMethod method = methodNamed(account, setter);
    if (!method.isValid() || method.parameterCount() != 1 || method.parameterMetaType(0) != value.metaType())
        return false;
    // The argument is passed as the type name plus a pointer into the variant's own data, and the
    // result is whatever invoke reports.
    return method.invoke(&account, Qt::DirectConnection,
                         QGenericArgument(method.parameterMetaType(0).name(), value.constData()));
}

Model::PushTokensSettings pushTokens()
{
    // One VoIP token, so the settings differ from those of a new record.
    Model::PushTokensSettings tokens;
    tokens.addToken(u"voip-token"_s, Model::PushTokensSettings::Voip);
    return tokens;
}

// setter, signal, a value other than the default
struct FieldCase
{
    const char *setter;
    const char *signal;
    QVariant value;
};

// Every value here must differ from a new record's, or the first set would announce nothing. For
// example, needShowWelcome starts true, so its row sets false. Some signal names do not follow the
// setter's name, such as setShowWelcome with needShowWelcomeChanged and setUpdating with
// isUpdatingChanged.
QList<FieldCase> fieldCases()
{
    return {
        {"setKind", "kindChanged", QVariant::fromValue(Base::VERIFIED)},
        {"setName", "nameChanged", u"Alice"_s},
        {"setSipLogin", "sipLoginChanged", u"1001"_s},
        {"setSipDomain", "sipDomainChanged", u"sip.example.test"_s},
        {"setSipPassword", "sipPasswordChanged", u"sip-secret"_s},
        {"setIcon", "iconChanged", QByteArray("\x89PNG")},
        {"setIconHash", "iconHashChanged", QByteArray("abc123")},
        {"setLogin", "loginChanged", u"alice@example.test"_s},
        {"setPassword", "passwordChanged", u"secret"_s},
        {"setType", "typeChanged", QVariant::fromValue(Base::USER_TYPE_ADMIN)},
        {"setCustomerType", "customerTypeChanged", QVariant::fromValue(Base::CUSTOMER_JURIDICAL)},
        {"setClientNumber", "clientNumberChanged", u"+74950000000"_s},
        {"setExtensionNumber", "extensionNumberChanged", u"101"_s},
        {"setPosition", "positionChanged", u"Accountant"_s},
        {"setPersonalAccount", "personalAccountChanged", u"PA-1"_s},
        {"setHintsShown", "hintsShownChanged", QJsonObject {{u"dialpad"_s, true}}},
        {"setLastSeenMissedCallID", "lastSeenMissedCallIDChanged", u"call-9"_s},
        {"setCallsHistoryModelState", "callsHistoryModelStateChanged",
         QJsonArray {QJsonObject {{u"id"_s, 1}}}},
        {"setCustomerPhone", "customerPhoneChanged", u"+79001234567"_s},
        {"setCustomerSmsCode", "customerSmsCodeChanged", u"1234"_s},
        {"setIsRatedApp", "isRatedAppChanged", true},
        {"setLastRateShown", "lastRateShownChanged", QDate(2026, 5, 1)},
        {"setWorkplaceId", "workplaceIdChanged", u"4000000001"_s},
        {"setWorkplaceNumber", "workplaceNumberChanged", u"+74950000001"_s},
        {"setShowWelcome", "needShowWelcomeChanged", false},
        {"setUpdating", "isUpdatingChanged", true},
        {"setEditingToken", "editingTokenChanged", u"edit-1"_s},
        {"setIsBatteryHelpShown", "isBatteryHelpShownChanged", true},
        {"setLocationSip", "locationSipChanged", u"201"_s},
        {"setLocationSoftPhone", "locationSoftPhoneChanged", u"202"_s},
        {"setLocationFmc", "locationFmcChanged", u"203"_s},
        {"setCreationTimestamp", "creationTimestampChanged",
         QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC)},
        {"setAvailableServices", "availableServicesChanged",
         QJsonObject {{u"services"_s, QJsonObject {{u"call_swap_by_extension"_s, true}}}}},
        {"setAccountInfo", "accountInfoChanged", QJsonObject {{u"scheme_type"_s, u"credit"_s}}},
        {"setPushTokensSettings", "pushTokensSettingsChanged", QVariant::fromValue(pushTokens())},
        {"setRegistrationToken", "registrationTokenChanged", u"reg-1"_s},
        {"setPollOptions", "pollOptionsChanged", QJsonObject {{u"poll"_s, 1}}},
        {"setBilling", "billingChanged", u"itl"_s},
        {"setBestCallsCount", "bestCallsCountChanged", 3},
    };
}

// Every field a record holds, for comparing two records.
QVariantList fieldsOf(const Base &a)
{
    // Unlike the table, this also covers id and balance; enums, Money and push tokens are wrapped
    // with fromValue.
    return {a.id(),
            QVariant::fromValue(a.kind()),
            a.name(),
            a.sipLogin(),
            a.sipDomain(),
            a.sipPassword(),
            QVariant::fromValue(a.balance()),
            a.icon(),
            a.iconHash(),
            a.login(),
            a.password(),
            QVariant::fromValue(a.type()),
            QVariant::fromValue(a.customerType()),
            a.clientNumber(),
            a.extensionNumber(),
            a.position(),
            a.personalAccount(),
            a.hintsShown(),
            a.lastSeenMissedCallID(),
            a.callsHistoryModelState(),
            a.customerPhone(),
            a.customerSmsCode(),
            a.isRatedApp(),
            a.lastRateShown(),
            a.workplaceId(),
            a.workplaceNumber(),
            a.needShowWelcome(),
            a.isUpdating(),
            a.editingToken(),
            a.isBatteryHelpShown(),
            a.locationSip(),
            a.locationSoftPhone(),
            a.locationFmc(),
            a.creationTimestamp(),
            a.availableServices(),
            a.accountInfo(),
            QVariant::fromValue(a.pushTokensSettings()),
            a.registrationToken(),
            a.pollOptions(),
            a.billing(),
            a.bestCallsCount()};
}

// A record that differs from a new one in every field.
void fillEveryField(Base &account)
{
    // The table sets every field except id and balance, which have typed setters and are set next
    // to values other than a new record's -1 and empty balance.
    for (const FieldCase &field : fieldCases())
        QVERIFY2(callSetter(account, field.setter, field.value), field.setter);
    account.setId(7);
    account.setBalance(Money(15, Money::RUB));
}

} // namespace

class tst_AccountBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newRecord();
    void setterAnnouncesOnlyAChange_data();
    void setterAnnouncesOnlyAChange();
    void dateTimesCompareAsInstants();
    void setIdAnnouncesIdAndEmptiness();
    void qmlBindingsFollowIdEmptinessAndTL();
    void setBalance_data();
    void setBalance();
    void phoneOrLoginByContent_data();
    void phoneOrLoginByContent();
    void isValid_data();
    void isValid();
    void isTL();
    void assignmentTakesEveryFieldAndAnnouncesWhatQmlReads();
    void assigningItselfChangesNothing();
    void copiesHaveNoParent();
    void emptyIsOneObjectForAllThreads();
    void debugOutputHoldsNoPassword();
    void passwordsAreNotVisibleToQml();
    void extensionFieldNumbers();
};

void tst_AccountBase::initTestCase()
{
    // The processor is destroyed right after registering; the QML imports and metatype names
    // checked below still have to resolve afterwards.
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
    // The product settings read the command line first.
    CommandLineParser::instance().process(*QCoreApplication::instance());
}

void tst_AccountBase::newRecord()
{
    // An id of -1 is what makes a record empty; the rest are the defaults that the field table
    // must differ from.
    const Base account;
    QCOMPARE(account.id(), -1);
    QVERIFY(account.isEmpty());
    QCOMPARE(account.kind(), Base::NOT_VERIFIED);
    QCOMPARE(account.type(), Base::USER_TYPE_UNKNOWN);
    QCOMPARE(account.customerType(), Base::CUSTOMER_UNKNOWN);
    QVERIFY(account.needShowWelcome());
    QVERIFY(!account.isRatedApp());
    QVERIFY(!account.isUpdating());
    QVERIFY(!account.isBatteryHelpShown());
    QCOMPARE(account.bestCallsCount(), 0);
    QVERIFY(account.lastRateShown().isNull());
    QVERIFY(!account.creationTimestamp().isValid());
    QVERIFY(account.name().isEmpty() && account.login().isEmpty() && account.icon().isEmpty());
    QVERIFY(account.hintsShown().isEmpty() && account.callsHistoryModelState().isEmpty());
    QVERIFY(!account.isValid());
    QVERIFY(account.isBalanceEmpty());
}

void tst_AccountBase::setterAnnouncesOnlyAChange_data()
{
    QTest::addColumn<QByteArray>("setter");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QVariant>("value");
    for (const FieldCase &field : fieldCases())
        QTest::newRow(field.setter) << QByteArray(field.setter) << QByteArray(field.signal) << field.value;
}

void tst_AccountBase::setterAnnouncesOnlyAChange()
{
    QFETCH(QByteArray, setter);
    QFETCH(QByteArray, signal);
    QFETCH(QVariant, value);

    Base account;
    SignalRecorder recorder(&account);
    const QMetaMethod changed = methodNamed(account, signal);
    QVERIFY(changed.isValid());
    // A '2' in front of the signature is the form SIGNAL() produces, built here at run time
    // because the signal name comes from the data row.
    QSignalSpy carried(&account, QByteArray('2' + changed.methodSignature()).constData());

    // A change must announce exactly its own signal, once, carrying the new value. Setting the
    // same value again must announce nothing.
    QVERIFY(callSetter(account, setter, value));
    QCOMPARE(recorder.names, QList<QByteArray> {signal});
    QCOMPARE(carried.size(), 1);
    QCOMPARE(carried.at(0).at(0), value);

    recorder.names.clear();
    QVERIFY(callSetter(account, setter, value));
    QCOMPARE(recorder.names, QList<QByteArray>());
}

void tst_AccountBase::dateTimesCompareAsInstants()
{
    Base account;
    // 03:00 UTC and 06:00 at an offset of +3 hours are the same instant, so the second set
    // announces nothing even though the two values show different local times.
    const QDateTime utc(QDate(2026, 1, 2), QTime(3, 0), Qt::UTC);
    account.setCreationTimestamp(utc);
    SignalRecorder recorder(&account);
    account.setCreationTimestamp(utc.toOffsetFromUtc(3 * 3600));
    QVERIFY(recorder.names.isEmpty());
}

void tst_AccountBase::setIdAnnouncesIdAndEmptiness()
{
    Base account;
    SignalRecorder recorder(&account);
    // Going from -1 to 5 also ends emptiness, so both signals fire in that order. Setting 5 again
    // announces nothing, and 5 to 6 announces only idChanged because the record stays non-empty.
    account.setId(5);
    QCOMPARE(account.id(), 5);
    QVERIFY(!account.isEmpty());
    QCOMPARE(recorder.names, QList<QByteArray>({"idChanged", "isEmptyChanged"}));
    account.setId(5);
    account.setId(6);
    QCOMPARE(recorder.names, QList<QByteArray>({"idChanged", "isEmptyChanged", "idChanged"}));
}

void tst_AccountBase::qmlBindingsFollowIdEmptinessAndTL()
{
    Base account;
    AccountPtr_t listed(new Base);
    BaseView view(listed);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The bindings read id, isEmpty and isTL, so each of them must announce its change for a bound
    // property to follow.
    component.setData(R"(
        import QtQml
        QtObject {
            property QtObject account
            property QtObject view
            property int boundId: account.id
            property bool boundEmpty: account.isEmpty
            property bool boundTL: account.isTL
            property int viewId: view.id
            property bool viewEmpty: view.isEmpty
        }
    )",
                      QUrl());
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    object->setProperty("account", QVariant::fromValue<QObject *>(&account));
    object->setProperty("view", QVariant::fromValue<QObject *>(&view));
    QCOMPARE(object->property("boundId").toInt(), -1);
    QVERIFY(object->property("boundEmpty").toBool());
    QVERIFY(!object->property("boundTL").toBool());

    account.setId(12);
    QCOMPARE(object->property("boundId").toInt(), 12);
    QVERIFY(!object->property("boundEmpty").toBool());
    // isTL follows the SIP domain, so setting the TL domain must refresh the binding.
    account.setSipDomain(Base::tlDomain());
    QVERIFY(object->property("boundTL").toBool());

    // An assignment, as the accounts list makes on a stored change, too.
    Base other;
    other.setId(-1);
    other.setSipDomain(QStringLiteral("other.invalid"));
    // One assignment must refresh all three bindings at once: id back to -1, empty again, and not
    // TL for the other domain.
    account = other;
    QCOMPARE(object->property("boundId").toInt(), -1);
    QVERIFY(object->property("boundEmpty").toBool());
    QVERIFY(!object->property("boundTL").toBool());

    // The read-only view relays the record's changes and its end.
    listed->setId(4);
    QCOMPARE(object->property("viewId").toInt(), 4);
    QVERIFY(!object->property("viewEmpty").toBool());
    // Once the test's shared pointer is cleared, the view reads as an empty record with id -1.
    listed.clear();
    QCOMPARE(object->property("viewId").toInt(), -1);
    QVERIFY(object->property("viewEmpty").toBool());
}

void tst_AccountBase::setBalance_data()
{
    QTest::addColumn<Money>("before");
    QTest::addColumn<Money>("after");
    QTest::addColumn<QList<QByteArray>>("expectedSignals");
    QTest::addColumn<bool>("emptyAfter");

    // Money() is the empty balance, while zero roubles count as a balance. A different currency
    // with the same amount counts as a change. NaN never equals NaN, so setting NaN over NaN still
    // announces balanceChanged, while emptiness stays as it was.
    const QList<QByteArray> balanceOnly {"balanceChanged"};
    const QList<QByteArray> both {"balanceChanged", "isBalanceEmptyChanged"};
    QTest::newRow("first amount") << Money() << Money(10, Money::RUB) << both << false;
    QTest::newRow("another amount") << Money(10, Money::RUB) << Money(20, Money::RUB) << balanceOnly << false;
    QTest::newRow("same balance") << Money(10, Money::RUB) << Money(10, Money::RUB) << QList<QByteArray>()
                                  << false;
    QTest::newRow("same amount, other currency")
        << Money(10, Money::RUB) << Money(10, Money::EUR) << balanceOnly << false;
    QTest::newRow("zero roubles are a balance") << Money() << Money(0, Money::RUB) << both << false;
    QTest::newRow("back to empty") << Money(10, Money::RUB) << Money() << both << true;
    QTest::newRow("not a number") << Money(qQNaN(), Money::RUB) << Money(qQNaN(), Money::RUB) << balanceOnly
                                  << false;
}

void tst_AccountBase::setBalance()
{
    QFETCH(Money, before);
    QFETCH(Money, after);
    QFETCH(QList<QByteArray>, expectedSignals);
    QFETCH(bool, emptyAfter);

    Base account;
    account.setBalance(before);
    SignalRecorder recorder(&account);
    QVariantList carried;
    connect(&account, &Base::balanceChanged, this,
            [&](Money value) { carried << QVariant::fromValue(value); });
    connect(&account, &Base::isBalanceEmptyChanged, this, [&](bool value) { carried << value; });

    account.setBalance(after);
    QCOMPARE(recorder.names, expectedSignals);
    // Only the currency is compared, since the amount may be NaN. The carried Money comes first
    // and the emptiness value second, matching the signal order in each row.
    QCOMPARE(account.balance().currency, after.currency);
    QCOMPARE(account.isBalanceEmpty(), emptyAfter);
    if (!expectedSignals.isEmpty())
        QCOMPARE(carried.first().value<Money>().currency, after.currency);
    if (expectedSignals.size() == 2)
        QCOMPARE(carried.at(1).toBool(), emptyAfter);
}

void tst_AccountBase::phoneOrLoginByContent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("sipLogin");
    QTest::addColumn<QByteArray>("signal");

    // Text with an address goes to the login and digits go to the SIP login, each announcing only
    // its own signal. Repeating the same text adds nothing.
    QTest::newRow("login") << u"bob@example.test"_s << u"bob@example.test"_s << QString()
                           << QByteArray("loginChanged");
    QTest::newRow("digits") << u"79001234567"_s << QString() << u"79001234567"_s
                            << QByteArray("sipLoginChanged");
}

void tst_AccountBase::phoneOrLoginByContent()
{
    QFETCH(QString, text);
    QFETCH(QString, login);
    QFETCH(QString, sipLogin);
    QFETCH(QByteArray, signal);

    Base account;
    SignalRecorder recorder(&account);
    account.setPhoneOrLoginByContent(text);
    QCOMPARE(account.login(), login);
    QCOMPARE(account.sipLogin(), sipLogin);
    QCOMPARE(recorder.names, QList<QByteArray> {signal});
    account.setPhoneOrLoginByContent(text);
    QCOMPARE(recorder.names.size(), 1);
}

void tst_AccountBase::isValid_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("valid");
    // Validity needs both a login and a password to be non-empty.
    QTest::newRow("both") << u"a@b.test"_s << u"p"_s << true;
    QTest::newRow("no password") << u"a@b.test"_s << QString() << false;
    QTest::newRow("no login") << QString() << u"p"_s << false;
}

void tst_AccountBase::isValid()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(bool, valid);
    Base account;
    account.setLogin(login);
    account.setPassword(password);
    QCOMPARE(account.isValid(), valid);
}

void tst_AccountBase::isTL()
{
    const QString domain = Base::tlDomain();
    QVERIFY(!domain.isEmpty());
    Base account;
    QVERIFY(!account.isTL());
    account.setSipDomain(domain);
    QVERIFY(account.isTL());
    // The match is case-sensitive, so the upper-case form is not TL. This only proves something if
    // the domain contains letters that toUpper changes.
    account.setSipDomain(domain.toUpper());
    QVERIFY(!account.isTL());
}

void tst_AccountBase::assignmentTakesEveryFieldAndAnnouncesWhatQmlReads()
{
    Base source;
    fillEveryField(source);
    Base target;
    SignalRecorder recorder(&target);
    // billingSeen catches billing as typeChanged's receiver sees it. Since billingChanged is
    // announced after typeChanged, a match shows that every field is already copied before any
    // signal fires.
    QString billingSeen;
    // Announced after every field is copied: a receiver sees the whole record.
    connect(&target, &Base::typeChanged, this, [&] { billingSeen = target.billing(); });

    target = source;
    // Assignment announces only these five signals, in this order, even though every field
    // changes.
    QCOMPARE(recorder.names,
             QList<QByteArray>(
                 {"idChanged", "isEmptyChanged", "typeChanged", "billingChanged", "bestCallsCountChanged"}));
    QCOMPARE(fieldsOf(target), fieldsOf(source));
    QCOMPARE(billingSeen, source.billing());
}

void tst_AccountBase::assigningItselfChangesNothing()
{
    Base account;
    fillEveryField(account);
    const QVariantList before = fieldsOf(account);
    SignalRecorder recorder(&account);
    Base &same = account;
    // Assigning the record to itself leaves every field as it was and announces nothing; the
    // reference only names the same object.
    account = same;
    QCOMPARE(fieldsOf(account), before);
    QVERIFY(recorder.names.isEmpty());
}

void tst_AccountBase::copiesHaveNoParent()
{
    auto *owner = new QObject;
    auto *original = new Base(owner);
    fillEveryField(*original);

    // The copy takes every field but not the parent, so deleting the owner, which also deletes the
    // original, leaves the copy alive through its shared pointer.
    const AccountPtr_t copy(new Base(*original));
    QCOMPARE(copy->parent(), nullptr);
    QCOMPARE(fieldsOf(*copy), fieldsOf(*original));

    // The parent's end is not the copy's: only its shared pointer owns it.
    QPointer<Base> guard(copy.data());
    delete owner;
    QVERIFY(guard);
    QCOMPARE(copy->login(), u"alice@example.test"_s);
}

void tst_AccountBase::emptyIsOneObjectForAllThreads()
{
    // Each of the four threads writes only its own slot of the pre-sized list, and all of them are
    // joined before the list is read. Every thread must get the same empty object as this thread,
    // and it must be empty.
    QList<Base *> seen(4, nullptr);
    std::vector<std::thread> threads;
    for (qsizetype i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = Base::empty().data(); });
    for (std::thread &thread : threads)
        thread.join();
    for (Base *account : std::as_const(seen))
        QCOMPARE(account, Base::empty().data());
    QVERIFY(Base::empty()->isEmpty());
}

void tst_AccountBase::debugOutputHoldsNoPassword()
{
    Base account;
    account.setId(3);
    account.setName(u"Alice"_s);
    account.setLogin(u"alice@example.test"_s);
    account.setPassword(u"web-secret"_s);
    account.setSipPassword(u"sip-secret"_s);
    QString text;
    QDebug(&text) << account;
    // Only id, name and login appear, in this exact form, including the trailing space that QDebug
    // appends; neither password shows.
    QCOMPARE(text, uR"(Account(id:3,name:"Alice",login:"alice@example.test") )"_s);
    QVERIFY(!text.contains(u"secret"_s));
}

void tst_AccountBase::passwordsAreNotVisibleToQml()
{
    const QMetaObject &meta = Base::staticMetaObject;
    // Neither password is a property, so QML cannot read or bind to it, while the login still is
    // one.
    QCOMPARE(meta.indexOfProperty("password"), -1);
    QCOMPARE(meta.indexOfProperty("sipPassword"), -1);
    QVERIFY(meta.indexOfProperty("login") >= 0);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import ZEL.Model 1.1
        QtObject {
            property int physical: Account.CUSTOMER_PHYSICAL
            property int demo: Account.DEMO
        }
    )",
                      QUrl());
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    // The enum values seen from QML: CUSTOMER_PHYSICAL is 1 and DEMO is 3.
    QCOMPARE(object->property("physical").toInt(), 1);
    QCOMPARE(object->property("demo").toInt(), 3);

    QQmlComponent creating(&engine);
    creating.setData("import ZEL.Model 1.1\nAccount {}", QUrl());
    // The record type itself cannot be created from QML, and the error must carry this message.
    QVERIFY(!creating.create());
    QVERIFY(creating.errorString().contains(u"Need just for request Base information"_s));

    // The list, in turn, is a type QML may create.
    QQmlComponent list(&engine);
    list.setData("import ZEL.ViewModel 1.0\nAccountsModel {}", QUrl());
    QScopedPointer<QObject> created(list.create());
    QVERIFY2(created, qPrintable(list.errorString()));
    QCOMPARE(created->property("count").toInt(), 0);

    // Both pointer types must also be known by their names.
    QCOMPARE(QMetaType::fromName("AccountPtr_t"), QMetaType::fromType<AccountPtr_t>());
    QCOMPARE(QMetaType::fromName("AccountPtrList_t"), QMetaType::fromType<AccountPtrList_t>());
}

void tst_AccountBase::extensionFieldNumbers()
{
    // Stored in users' databases: the numbers must never change.
    const QMetaEnum fields = QMetaEnum::fromType<DatabaseExtensionFields::Account>();
    // The key count is fixed too, so adding, removing or renumbering a key fails here. The two
    // history keys sit far from the low run of numbers.
    QCOMPARE(fields.keyCount(), 30);
    QCOMPARE(fields.keyToValue("SipLogin"), 0);
    QCOMPARE(fields.keyToValue("NotifyShown"), 10);
    QCOMPARE(fields.keyToValue("BatteryHelpShown"), 20);
    QCOMPARE(fields.keyToValue("BestCallsCount"), 27);
    QCOMPARE(fields.keyToValue("CallsHistoryModelState"), 15600);
    QCOMPARE(fields.keyToValue("LastSeenMissedCallID"), 15601);
}

QTEST_MAIN(tst_AccountBase)
#include "tst_accountbase.moc"
