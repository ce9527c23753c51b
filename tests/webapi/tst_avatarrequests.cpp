// The avatar requests against the operator stand-in: what each sends, and how
// each reply reads good answers, errors and malformed members.
#include "avatarrequests.h"
#include "errorcodes.h"
#include "ownavatarrequests.h"
#include "webapitestsupport.h"

#include <QJsonArray>
#include <QTemporaryDir>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {

// The send rows expect this id to reach the JSON unchanged, as an integer.
const qint64 kBigId = (qint64(1) << 53) + 1; // beyond a double's exact range

// Latin-1 maps each byte to one character, so reply bytes appear verbatim in the recorded lines.
QString bytes(const QByteArray &value)
{
    return QString::fromLatin1(value);
}

// Records finished as "icon,hash": a reply of QUJD and h1 is seen as finished(QUJD,h1). The
// default id of 0 asks for the caller's own avatar.
Probe getAvatar(qint64 id = 0)
{
    return ProbeOf<GetAvatar, qint64>::make(
        {line<GetAvatarReply>("finished", &GetAvatarReply::finished,
                              [](const QByteArray &icon, const QByteArray &hash) {
                                  return bytes(icon) + QLatin1Char(',') + bytes(hash);
                              })},
        id);
}

Probe getAvatarHash(qint64 id = 0)
{
    return ProbeOf<GetAvatarHash, qint64>::make(
        {line<GetAvatarHashReply>("finished", &GetAvatarHashReply::finished, &bytes)}, id);
}

// The avatar bytes are sent as given, as avatarEncoded text.
Probe setAvatar(const QByteArray &avatar)
{
    return ProbeOf<SetAvatar, QByteArray>::make(
        {line<SetAvatarReply>("finished", &SetAvatarReply::finished, &bytes)}, avatar);
}

// success carries no arguments, so it is recorded as success().
Probe removeAvatar()
{
    return ProbeOf<RemoveAvatar>::make(
        {line<RemoveAvatarReply>("success", &RemoveAvatarReply::success, [] { return QString(); })});
}

// Each entry is rendered as id:avatar/hash, and entries are joined by ';', for example
// 10:QQ==/a;9:Qg==/b.
Probe getAvatarList(const WorkplaceIdList_t &ids)
{
    return ProbeOf<GetAvatarList, WorkplaceIdList_t>::make(
        {line<GetAvatarListReply>("finished", &GetAvatarListReply::finished,
                                  [](const AvatarList_t &list) {
                                      QStringList entries;
                                      for (const auto &[id, avatar] : list)
                                          entries << QStringLiteral("%1:%2/%3")
                                                         .arg(id)
                                                         .arg(bytes(avatar.first), bytes(avatar.second));
                                      return entries.join(QLatin1Char(';'));
                                  })},
        ids);
}

// Each entry is rendered as id:hash, and entries are joined by ';'. A hash that could not be read
// leaves "6:".
Probe getAvatarHashList(const WorkplaceIdList_t &ids)
{
    return ProbeOf<GetAvatarHashList, WorkplaceIdList_t>::make(
        {line<GetAvatarHashListReply>("finished", &GetAvatarHashListReply::finished,
                                      [](const AvatarHashList_t &list) {
                                          QStringList entries;
                                          for (const auto &[id, hash] : list)
                                              entries << QStringLiteral("%1:%2").arg(id).arg(bytes(hash));
                                          return entries.join(QLatin1Char(';'));
                                      })},
        ids);
}

QJsonObject avatarEntry(const QString &encoded, const QString &hash)
{
    return {{QStringLiteral("avatarEncoded"), encoded}, {QStringLiteral("avatarHash"), hash}};
}

} // namespace

class tst_AvatarRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sends_data();
    void sends();
    void reads_data();
    void reads();
    void refusedTokenIsRenewedForServerWordedErrors();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_AvatarRequests::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
}

void tst_AvatarRequests::sends_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("params");

    // An id of zero or below sends no workplace_id, while a positive one is sent as given, even
    // beyond 2^53. Empty id lists likewise send no workplace_id.
    QTest::newRow("own avatar") << getAvatar() << u"avatarGet"_qs << QJsonObject();
    QTest::newRow("avatar of 42") << getAvatar(42) << u"avatarGet"_qs
                                  << QJsonObject {{u"workplace_id"_qs, 42}};
    QTest::newRow("avatar of a 64-bit id")
        << getAvatar(kBigId) << u"avatarGet"_qs << QJsonObject {{u"workplace_id"_qs, kBigId}};
    QTest::newRow("negative id is the own avatar") << getAvatar(-5) << u"avatarGet"_qs << QJsonObject();
    QTest::newRow("own hash") << getAvatarHash() << u"avatarCheckBySip"_qs << QJsonObject();
    QTest::newRow("hash of 7") << getAvatarHash(7) << u"avatarCheckBySip"_qs
                               << QJsonObject {{u"workplace_id"_qs, 7}};
    QTest::newRow("list without ids") << getAvatarList({}) << u"avatarGetList"_qs << QJsonObject();
    QTest::newRow("list in order") << getAvatarList({7, 3, kBigId}) << u"avatarGetList"_qs
                                   << QJsonObject {{u"workplace_id"_qs, QJsonArray {7, 3, kBigId}}};
    QTest::newRow("hash list without ids")
        << getAvatarHashList({}) << u"avatarCheckBySipList"_qs << QJsonObject();
    QTest::newRow("hash list") << getAvatarHashList({kBigId, 1}) << u"avatarCheckBySipList"_qs
                               << QJsonObject {{u"workplace_id"_qs, QJsonArray {kBigId, 1}}};
    QTest::newRow("set") << setAvatar("iVBORw0KGgo=") << u"avatarSet"_qs
                         << QJsonObject {{u"avatarEncoded"_qs, u"iVBORw0KGgo="_qs}};
    QTest::newRow("remove") << removeAvatar() << u"avatarRemove"_qs << QJsonObject();
}

void tst_AvatarRequests::sends()
{
    QFETCH(Probe, probe);
    QFETCH(QString, method);
    QFETCH(QJsonObject, params);

    Session session(m_standIn);
    // Every method gets the same success answer, since only what is sent is checked here.
    QVERIFY(session.start({{method, result({{u"success"_qs, true}})}}));
    Outcome outcome;
    QStringList seen;
    QVERIFY(session.run(probe, &outcome, &seen));

    const QJsonArray requests = m_standIn.requests();
    QCOMPARE(m_standIn.bodiesOf(method).size(), 1);
    // All avatar calls go to the same path, /api/phone/common.
    QCOMPARE(requests.last().toObject().value(u"path"_qs).toString(), u"/api/phone/common"_qs);
    // Besides its own parameters, every call carries the session's token, T1.
    QJsonObject expected = params;
    expected.insert(u"token"_qs, u"T1"_qs);
    QCOMPARE(session.paramsOf(method), expected);
}

void tst_AvatarRequests::reads_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<int>("errorCode"); // 0: the call finishes
    QTest::addColumn<QString>("errorMessage");

    // With data, the reported message ends with the data's id after a newline; without data, it
    // ends with the newline alone.
    const QJsonObject withData = rpcError(-32600, u"Avatar not found"_qs, QJsonObject {{u"id"_qs, u"42"_qs}});
    const QJsonObject withoutData = rpcError(-32600, u"Avatar not found"_qs);

    QTest::newRow("get") << getAvatar() << u"avatarGet"_qs << result(avatarEntry(u"QUJD"_qs, u"h1"_qs))
                         << QStringList {u"finished(QUJD,h1)"_qs} << 0 << QString();
    // Members that are missing or of the wrong type read as empty, and the call still finishes.
    QTest::newRow("get, members missing or mistyped")
        << getAvatar() << u"avatarGet"_qs << result({{u"avatarEncoded"_qs, 5}})
        << QStringList {u"finished(,)"_qs} << 0 << QString();
    QTest::newRow("get, error with data") << getAvatar() << u"avatarGet"_qs << withData << QStringList()
                                          << -32600 << u"Error occured: Avatar not found (-32600)\n42"_qs;
    QTest::newRow("get, error without data") << getAvatar() << u"avatarGet"_qs << withoutData << QStringList()
                                             << -32600 << u"Error occured: Avatar not found (-32600)\n"_qs;
    // A result that is an array is a protocol error, carrying the base reply's text.
    QTest::newRow("get, result not an object")
        << getAvatar() << u"avatarGet"_qs << QJsonObject {{u"result"_qs, QJsonArray {1}}} << QStringList()
        << ::JsonRpcApi::ErrorCode::ProtocolError
        << u"Unexpected result. Override handler for JSON array in Reply subclass."_qs;

    QTest::newRow("hash") << getAvatarHash() << u"avatarCheckBySip"_qs
                          << result({{u"avatarHash"_qs, u"h2"_qs}}) << QStringList {u"finished(h2)"_qs} << 0
                          << QString();
    // A numeric hash reads as empty, not as its digits.
    QTest::newRow("hash as a number")
        << getAvatarHash() << u"avatarCheckBySip"_qs << result({{u"avatarHash"_qs, 12}})
        << QStringList {u"finished()"_qs} << 0 << QString();

    QTest::newRow("set") << setAvatar("QUJD") << u"avatarSet"_qs << result({{u"avatarHash"_qs, u"h3"_qs}})
                         << QStringList {u"finished(h3)"_qs} << 0 << QString();
    // The server's words reach the caller unchanged: it knows a known picture by them.
    QTest::newRow("set, same picture")
        << setAvatar("QUJD") << u"avatarSet"_qs
        << rpcError(-32000, u"User already have avatar with same hash"_qs,
                    QJsonObject {{u"code"_qs, u"X"_qs}})
        << QStringList() << -32000 << u"User already have avatar with same hash"_qs;
    // With no message, only the code, 7, is reported, and the message stays empty.
    QTest::newRow("set, error without message")
        << setAvatar("QUJD") << u"avatarSet"_qs << QJsonObject {{u"error"_qs, QJsonObject {{u"code"_qs, 7}}}}
        << QStringList() << 7 << QString();

    // success of 1 or true counts as done. 0 or a missing verdict is a protocol error with the
    // text "proto error!".
    QTest::newRow("remove, 1") << removeAvatar() << u"avatarRemove"_qs << result({{u"success"_qs, 1}})
                               << QStringList {u"success()"_qs} << 0 << QString();
    QTest::newRow("remove, true") << removeAvatar() << u"avatarRemove"_qs << result({{u"success"_qs, true}})
                                  << QStringList {u"success()"_qs} << 0 << QString();
    QTest::newRow("remove, 0") << removeAvatar() << u"avatarRemove"_qs << result({{u"success"_qs, 0}})
                               << QStringList() << ::JsonRpcApi::ErrorCode::ProtocolError
                               << u"proto error!"_qs;
    QTest::newRow("remove, no verdict") << removeAvatar() << u"avatarRemove"_qs << result({}) << QStringList()
                                        << ::JsonRpcApi::ErrorCode::ProtocolError << u"proto error!"_qs;
    // Unlike the get rows, a failed remove reports the server's message bare, without code or
    // data.
    QTest::newRow("remove, error") << removeAvatar() << u"avatarRemove"_qs << withData << QStringList()
                                   << -32600 << u"Avatar not found"_qs;

    // Sorted as text, "10" comes before "9", and "9" before kBigId's key "9007199254740993", of
    // which it is a prefix. "abc" and "1.5" are not whole numbers, so they drop out.
    const QJsonObject list {{u"10"_qs, avatarEntry(u"QQ=="_qs, u"a"_qs)},
                            {u"9"_qs, avatarEntry(u"Qg=="_qs, u"b"_qs)},
                            {QString::number(kBigId), avatarEntry(u"Qw=="_qs, u"c"_qs)},
                            {u"abc"_qs, avatarEntry(u"RA=="_qs, u"d"_qs)},
                            {u"1.5"_qs, avatarEntry(u"RQ=="_qs, u"e"_qs)}};
    // Ids in the text order of the keys; keys that are no workplace id are left out.
    QTest::newRow("list") << getAvatarList({9, 10}) << u"avatarGetList"_qs
                          << result({{u"avatar_list"_qs, list}})
                          << QStringList {u"finished(10:QQ==/a;9:Qg==/b;%1:Qw==/c)"_qs.arg(kBigId)} << 0
                          << QString();
    // A missing avatar_list finishes with an empty list rather than an error.
    QTest::newRow("list missing") << getAvatarList({9}) << u"avatarGetList"_qs << result({})
                                  << QStringList {u"finished()"_qs} << 0 << QString();
    QTest::newRow("list, error") << getAvatarList({9}) << u"avatarGetList"_qs << withoutData << QStringList()
                                 << -32600 << u"Error occured: Avatar not found (-32600)\n"_qs;
    // A numeric hash gives "6:" with an empty hash, and the key "x" is dropped.
    const QJsonObject hashes {{u"5"_qs, u"h5"_qs}, {u"6"_qs, 66}, {u"x"_qs, u"hx"_qs}};
    QTest::newRow("hash list") << getAvatarHashList({5, 6}) << u"avatarCheckBySipList"_qs
                               << result({{u"avatar_check_list"_qs, hashes}})
                               << QStringList {u"finished(5:h5;6:)"_qs} << 0 << QString();
    // A list member that is not an object also reads as an empty list.
    QTest::newRow("hash list not an object")
        << getAvatarHashList({5}) << u"avatarCheckBySipList"_qs << result({{u"avatar_check_list"_qs, 3}})
        << QStringList {u"finished()"_qs} << 0 << QString();
}

// The probe and answer are not fetched here; runRow takes them from the current data row.
void tst_AvatarRequests::reads()
{
    QFETCH(QString, method);
    QFETCH(QStringList, seen);
    QFETCH(int, errorCode);
    QFETCH(QString, errorMessage);

    Session session(m_standIn);
    Outcome outcome;
    QStringList received;
    QVERIFY(session.runRow(&outcome, &received));
    QCOMPARE(received, seen);
    // One outcome: a result or an error, never both.
    verifyOneOutcome(outcome, errorCode, errorMessage);
    // After a failed check, return before counting bodies, so a count mismatch is not reported on
    // top of the real fault.
    if (QTest::currentTestFailed())
        return;
    // None of these is sent twice.
    QCOMPARE(m_standIn.bodiesOf(method).size(), 1);
}

void tst_AvatarRequests::refusedTokenIsRenewedForServerWordedErrors()
{
    // The refusal carries the server's own message and TOKEN_INVALID as its data code.
    const QJsonObject tokenInvalid =
        rpcError(-32001, u"Token invalid"_qs, QJsonObject {{u"code"_qs, u"TOKEN_INVALID"_qs}});
    Session session(m_standIn);
    // getToken answers T1 and then T2; each avatar method is refused once and answered the next
    // time.
    QVERIFY(
        session.start({{u"getToken"_qs, QJsonArray {tokenAnswer(u"T1"_qs), tokenAnswer(u"T2"_qs)}},
                       {u"avatarSet"_qs, QJsonArray {tokenInvalid, result({{u"avatarHash"_qs, u"h"_qs}})}},
                       {u"avatarRemove"_qs, QJsonArray {tokenInvalid, result({{u"success"_qs, 1}})}}}));
    for (const auto &[method, probe, expected] :
         {std::make_tuple(u"avatarSet"_qs, setAvatar("QUJD"), u"finished(h)"_qs),
          std::make_tuple(u"avatarRemove"_qs, removeAvatar(), u"success()"_qs)}) {
        Outcome outcome;
        QStringList seen;
        QVERIFY(session.run(probe, &outcome, &seen));
        QCOMPARE(seen, QStringList {expected});
        // The refusal never reaches the caller as an error: only the retried answer is seen.
        QCOMPARE(outcome.errors, 0);
        const QList<QJsonObject> posts = m_standIn.bodiesOf(method);
        // Two posts per method: the refused one and the retry.
        QCOMPARE(posts.size(), 2);
        // The retry uses the renewed token, T2.
        QCOMPARE(posts.last().value(u"params"_qs).toObject().value(u"token"_qs).toString(), u"T2"_qs);
    }
}

// The tests need no GUI, so they run on a GUI-less application.
QTEST_GUILESS_MAIN(tst_AvatarRequests)
#include "tst_avatarrequests.moc"
