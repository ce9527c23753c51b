// "getWorkplaceList" against the operator stand-in, and the conversion of its
// office contacts into workplace records.
#include "contactfactory.h"
#include "contactworkplace.h"
#include "jsonrpcapi.h"
#include "officecontactconversions.h"
#include "send.h"
#include "tokenkeeper.h"
#include "webapitestsupport.h"
#include "workplacerequests.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {
// Bounds both waits in this file: for the token to become active, and for the list reply to be
// destroyed.
constexpr int kCallTimeoutMs = 10000;

// Hands the token keeper a function rather than fixed values, so the keeper asks for the user
// name, password and flag each time it needs them.
Token::CredentialsFunction credentials()
{
    return [] {
        return std::make_tuple(QStringLiteral("alice"), QStringLiteral("s3cret-pass"), false);
    };
}

::JsonRpcApi::KovContactPtr_t office(const QString &workplaceId, const QString &dialId,
                                     const QString &processName = {}, int creatingPercent = 100,
                                     const QString &phoneNumber = {})
{
    // Builds a Work contact in which only the id, dial id, process name, percent and phone number
    // vary. The name is always "Name " plus the id and the a-name is 7, and the conversion tests
    // compare against these fixed values.
    return ::JsonRpcApi::KovContactPtr_t::create(
        workplaceId, phoneNumber, ::JsonRpcApi::KovContactType::Work, u"Name "_qs + workplaceId, dialId,
        u"Position"_qs, u"tok"_qs, creatingPercent, processName, QList<::JsonRpcApi::KovCustomField>(), 7,
        u"login"_qs, u"sip"_qs, u"soft"_qs, u"fmc"_qs);
}

} // namespace

class tst_WorkplaceList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsTheListFromTheStandIn();
    void convertsToWorkplaceRecords_data();
    void convertsToWorkplaceRecords();
    void leavesOutExcludedAndDialless();
    void convertsBackToOfficeContacts();
    void findsTheFirstContactOfANumber();
    void extractsTopLevelIds_data();
    void extractsTopLevelIds();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    // Replaces the platform's network reachability, so requests see a wired link rather than the
    // machine's real state.
    Platform::FakeNetworkPath m_path;
};

void tst_WorkplaceList::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("5.24.0.1"));
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    QVERIFY(m_work.isValid());
    QVERIFY2(m_standIn.start({}, m_work.path()), qPrintable(m_standIn.errorText()));
    QVERIFY(writeDebugSettings(m_standIn.baseUrl().resolved(QUrl(QStringLiteral("/api")))));
}

void tst_WorkplaceList::readsTheListFromTheStandIn()
{
    // 2^53 + 1 = 9007199254740993, which a double cannot hold exactly, so the id must reach the
    // contact as exact text.
    const qint64 bigId = (qint64(1) << 53) + 1; // above 2^31 and beyond a double's exact range
    // Five records, of which only the first and the zero-id one are expected to survive. The
    // others have id 2 with a null name, the fraction 12.5, and the text "abc". The zero-id record
    // gives creating_percent as a string and has no phone_type.
    const QJsonArray records {
        QJsonObject {{u"workplace_id"_qs, bigId},
                     {u"name"_qs, u"Ann"_qs},
                     {u"dial_id"_qs, u"101"_qs},
                     {u"phone_type"_qs, u"Mobile"_qs},
                     {u"creating_percent"_qs, 40},
                     {u"aname_id"_qs, 5},
                     {u"sip_number"_qs, u"s1"_qs}},
        QJsonObject {{u"workplace_id"_qs, 2}, {u"name"_qs, QString()}, {u"dial_id"_qs, u"102"_qs}},
        QJsonObject {{u"workplace_id"_qs, 12.5}, {u"name"_qs, u"Fraction"_qs}},
        QJsonObject {{u"workplace_id"_qs, u"abc"_qs}, {u"name"_qs, u"Text"_qs}},
        QJsonObject {{u"workplace_id"_qs, 0}, {u"name"_qs, u"Zero"_qs}, {u"creating_percent"_qs, u"40"_qs}},
    };
    QVERIFY(m_standIn.setScenario(
        {{u"methods"_qs,
          QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)},
                       {u"getWorkplaceList"_qs, result({{u"records_list"_qs, records}})}}}}));
    ::JsonRpcApi::v2::JsonRpcApi api;
    // Waiting for tokenActive before sending ensures getWorkplaceList goes out with a token
    // instead of racing the sign-in.
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(&api, credentials(), false);
    QSignalSpy active(keeper.data(), &Token::Keeper::tokenActive);
    QVERIFY(active.wait(kCallTimeoutMs));

    Outcome outcome;
    ::JsonRpcApi::KovContactContainerPtr_t list;
    // Expected warnings are registered before the reply is parsed, one per call. Exactly two
    // matching warnings must appear, or the test fails.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"detected invalid worplace_id"_qs));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"detected invalid worplace_id"_qs));
    // Held through a QPointer because the reply deletes itself. watch() marks the outcome ended on
    // its destruction, which is what the wait below polls.
    const QPointer<GetWorkplaceListReply> reply = send<GetWorkplaceList>(&api);
    watch(reply, &outcome);
    // The lambda copies the container out of the signal into the local list, which outlives the
    // reply.
    connect(reply, &GetWorkplaceListReply::finished, this,
            [&](const ::JsonRpcApi::KovContactContainerPtr_t &contacts) { list = contacts; });
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    QCOMPARE(outcome.errors, 0);
    QCOMPARE(outcome.finished, 1);

    // Dropped records leave no gap: the zero-id record moves to index 1.
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0)->workplaceId, QString::number(bigId));
    QCOMPARE(list.at(0)->contactType, ::JsonRpcApi::KovContactType::Mobile);
    QCOMPARE(list.at(0)->creatingPercent, 40);
    QCOMPARE(list.at(0)->aNameId, 5);
    QCOMPARE(list.at(0)->sipNumber, u"s1"_qs);
    QCOMPARE(list.at(1)->workplaceId, u"0"_qs);
    // The string "40" is not taken as a number, so the percent falls to 0. With no phone_type, the
    // contact type is Other.
    QCOMPARE(list.at(1)->creatingPercent, 0);
    QCOMPARE(list.at(1)->contactType, ::JsonRpcApi::KovContactType::Other);
    QVERIFY(list.at(1)->customFields.isEmpty());

    const QList<QJsonObject> bodies = m_standIn.bodiesOf(u"getWorkplaceList"_qs);
    QCOMPARE(bodies.size(), 1);
    QCOMPARE(bodies.constFirst().value(u"params"_qs).toObject().value(u"token"_qs).toString(), u"T1"_qs);
}

// Process names match only in exact lower case, so "Adding" and "deleting" give Unknown. The
// expected 44 for 300 is 300 − 256, so the percent wraps past 255 instead of being clamped, while
// 255 itself is kept.
void tst_WorkplaceList::convertsToWorkplaceRecords_data()
{
    QTest::addColumn<QString>("processName");
    QTest::addColumn<int>("creatingPercent");
    QTest::addColumn<int>("expectedProcess");
    QTest::addColumn<int>("expectedPercent");

    QTest::newRow("adding") << u"adding"_qs << 100 << int(Model::Contacts::Workplace::ProcessAdding) << 100;
    QTest::newRow("editing") << u"editing"_qs << 50 << int(Model::Contacts::Workplace::ProcessEditing) << 50;
    QTest::newRow("delete") << u"delete"_qs << 0 << int(Model::Contacts::Workplace::ProcessDeleting) << 0;
    QTest::newRow("capital") << u"Adding"_qs << 300 << int(Model::Contacts::Workplace::ProcessUnknown) << 44;
    QTest::newRow("other") << u"deleting"_qs << 255 << int(Model::Contacts::Workplace::ProcessUnknown) << 255;
}

void tst_WorkplaceList::convertsToWorkplaceRecords()
{
    QFETCH(QString, processName);
    QFETCH(int, creatingPercent);
    QFETCH(int, expectedProcess);
    QFETCH(int, expectedPercent);

    // 2^40 + 3 is beyond 32 bits, and the id must survive as its exact decimal text.
    const QString bigId = QString::number((qint64(1) << 40) + 3);
    // The second argument lists ids to leave out; empty here, so the single contact must come
    // back.
    const auto records = ::JsonRpcApi::Convert2ModelContacts(
        {office(bigId, u"205"_qs, processName, creatingPercent, u"+79160000000"_qs)}, {});
    QCOMPARE(records.size(), 1);
    // qobject_cast yields null unless the record really is a Workplace, which the next check
    // catches.
    auto *workplace = qobject_cast<Model::Contacts::Workplace *>(records.constFirst().data());
    QVERIFY(workplace);
    QCOMPARE(workplace->id(), bigId);
    QCOMPARE(workplace->name(), u"Name "_qs + bigId);
    QCOMPARE(workplace->position(), u"Position"_qs);
    QCOMPARE(workplace->creatingToken(), u"tok"_qs);
    QCOMPARE(int(workplace->percentOfCreation()), expectedPercent);
    QCOMPARE(int(workplace->processName()), expectedProcess);
    QCOMPARE(workplace->aName(), qlonglong(7));
    QCOMPARE(workplace->login(), u"login"_qs);
    QCOMPARE(workplace->dialId(), u"205"_qs);
    // The office contact's phone number becomes the workplace's sip id, not one of its numbers.
    QCOMPARE(workplace->sipId(), u"+79160000000"_qs);
    QCOMPARE(workplace->role(), QString());
    QCOMPARE(workplace->visibleNumber(), QString());
    QCOMPARE(workplace->locationSip(), u"sip"_qs);
    QCOMPARE(workplace->locationSoftPhone(), u"soft"_qs);
    QCOMPARE(workplace->locationFmc(), u"fmc"_qs);
    // The dial id becomes the only number, described as "Extension" and without dtmf.
    const auto numbers = workplace->numbersContainer();
    QCOMPARE(numbers.size(), 1);
    QCOMPARE(QString(numbers.constFirst()->number()), u"205"_qs);
    QCOMPARE(numbers.constFirst()->dtmf(), QString());
    QCOMPARE(numbers.constFirst()->description(), u"Extension"_qs);
}

// 2^33 + 1 as the excluded id checks that exclusion compares full text beyond 32 bits.
void tst_WorkplaceList::leavesOutExcludedAndDialless()
{
    const QString own = QString::number((qint64(1) << 33) + 1);
    // Contact "3" has an empty dial id and the second is excluded, so only "1" and "4" remain, in
    // input order.
    const auto records =
        ::JsonRpcApi::Convert2ModelContacts({office(u"1"_qs, u"201"_qs), office(own, u"202"_qs),
                                             office(u"3"_qs, QString()), office(u"4"_qs, u"204"_qs)},
                                            {own});
    QStringList ids;
    for (const auto &record : records)
        ids.append(record->id());
    QCOMPARE(ids, QStringList({u"1"_qs, u"4"_qs}));
}

void tst_WorkplaceList::convertsBackToOfficeContacts()
{
    // The second PhoneNumber argument of the first number becomes the dial id, and the number
    // itself the phone number. The second number of this record is not expected to appear
    // anywhere.
    auto withTail = Model::Contacts::Factory::create(Model::Contacts::Kinds::Workplace);
    withTail->setId(u"8589934593"_qs);
    withTail->setName(u"Bob"_qs);
    withTail->addNumber(PhoneNumber(u"+74950000000"_qs, u"123"_qs, QString(), 0));
    withTail->addNumber(PhoneNumber(u"+74950000001"_qs, QString(), QString(), 0));
    auto withoutTail = Model::Contacts::Factory::create(Model::Contacts::Kinds::Workplace);
    withoutTail->setId(u"2"_qs);
    withoutTail->addNumber(PhoneNumber(u"300"_qs, QString(), QString(), 0));
    auto withoutNumbers = Model::Contacts::Factory::create(Model::Contacts::Kinds::Workplace);
    withoutNumbers->setId(u"3"_qs);

    // The contact with no numbers is dropped. The other two keep their input order, so index 1 is
    // "2".
    const auto office = ::JsonRpcApi::Convert2SoftPhoneApiContacts({withTail, withoutNumbers, withoutTail});
    QCOMPARE(office.size(), 2);
    QCOMPARE(office.at(0)->workplaceId, u"8589934593"_qs);
    QCOMPARE(office.at(0)->phoneNumber, u"+74950000000"_qs);
    QCOMPARE(office.at(0)->dialId, u"123"_qs);
    QCOMPARE(office.at(0)->name, u"Bob"_qs);
    QCOMPARE(office.at(0)->contactType, ::JsonRpcApi::KovContactType::Work);
    // Fields the workplace never set come out as fixed values: type Work, percent 100, a-name 0.
    QCOMPARE(office.at(0)->creatingPercent, 100);
    QCOMPARE(office.at(0)->aNameId, 0);
    QCOMPARE(office.at(1)->workplaceId, u"2"_qs);
    QCOMPARE(office.at(1)->dialId, QString());
}

void tst_WorkplaceList::findsTheFirstContactOfANumber()
{
    // Both contacts share one number, so the lookup must stop at the first in list order.
    const ::JsonRpcApi::KovContactContainerPtr_t contacts {
        office(u"1"_qs, u"11"_qs, {}, 100, u"74950000000"_qs),
        office(u"2"_qs, u"22"_qs, {}, 100, u"74950000000"_qs)};
    QStringList found;
    const auto record = [&found](const QString &name, const QString &dialId) {
        found << name << dialId;
    };
    // On a match the callback gets the name and dial id and the call returns true.
    QVERIFY(::JsonRpcApi::ExtractContactInfoByNumber(contacts, u"74950000000"_qs, record));
    QCOMPARE(found, QStringList({u"Name 1"_qs, u"11"_qs}));
    found.clear();
    // Matching is by exact text: a leading "+" finds nothing, returns false and never calls the
    // callback.
    QVERIFY(!::JsonRpcApi::ExtractContactInfoByNumber(contacts, u"+74950000000"_qs, record));
    QVERIFY(found.isEmpty());
}

// 4294967297 is 2^32 + 1 and 9007199254740993 is 2^53 + 1; both must come back exactly. Digit-only
// strings count as ids, while fractions, negatives, mixed text, other keys and nested members do
// not.
void tst_WorkplaceList::extractsTopLevelIds_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("found");
    QTest::addColumn<quint64>("id");

    QTest::newRow("zero") << QByteArray(R"({"workplace_id":0})") << true << quint64(0);
    QTest::newRow("above 2^31") << QByteArray(R"({"workplace_id":4294967297})") << true
                                << quint64(4294967297);
    QTest::newRow("above 2^53") << QByteArray(R"({"workplace_id":9007199254740993})") << true
                                << quint64(9007199254740993ULL);
    QTest::newRow("digits text") << QByteArray(R"({"workplace_id":"77"})") << true << quint64(77);
    QTest::newRow("fraction") << QByteArray(R"({"workplace_id":1.5})") << false << quint64(0);
    QTest::newRow("negative") << QByteArray(R"({"workplace_id":-4})") << false << quint64(0);
    QTest::newRow("letters") << QByteArray(R"({"workplace_id":"12a"})") << false << quint64(0);
    // Only the object's own member counts.
    QTest::newRow("longer key") << QByteArray(R"({"old_workplace_id":5})") << false << quint64(0);
    QTest::newRow("nested") << QByteArray(R"({"a":{"workplace_id":5},"workplace_id":6})") << true
                            << quint64(6);
    QTest::newRow("nested only") << QByteArray(R"({"a":{"workplace_id":5}})") << false << quint64(0);
}

// The rows' JSON all parses to an object, and only its top-level member named "workplace_id" is
// read.
void tst_WorkplaceList::extractsTopLevelIds()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, found);
    QFETCH(quint64, id);
    const std::optional<quint64> extracted = ::JsonRpcApi::extractWorkplaceIdFromJsonObject(
        QJsonDocument::fromJson(json).object(), u"workplace_id"_qs);
    QCOMPARE(extracted.has_value(), found);
    if (found)
        QCOMPARE(*extracted, id);
}

// Runs the tests under a QCoreApplication. The moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(tst_WorkplaceList)
#include "tst_workplacelist.moc"
