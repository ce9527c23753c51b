/*
 * Checks the engine's small value types on plain objects, with no SIP core. Call descriptions and
 * activation statuses compare by value. Error enums map to fixed texts, and call metrics render as
 * one line of text. Copies of the QObject-based descriptors drop their parent but keep their data.
 * Failure reason texts map to call errors, and library call states map to call statuses according
 * to call direction. Each data-driven test reads its rows from the matching _data function through
 * QFETCH and QTEST.
 */
#include "activationerrors.h"
#include "activationstatus.h"
#include "calldescription.h"
#include "callerrorextractor.h"
#include "callerrors.h"
#include "callstate2statusconverter.h"
#include "messagedescriber.h"
#include "phoneterminateparams.h"

#include <QTest>

class TestEngineValueTypes : public QObject
{
    Q_OBJECT

private slots:
    void callDescriptionDirection();
    void callDescriptionEquality();
    void activationStatusEquality();
    void activationErrorTexts_data();
    void activationErrorTexts();
    void callErrorTexts_data();
    void callErrorTexts();
    void terminateParamsCopiesOwnMetrics();
    void metricsText_data();
    void metricsText();
    void messageCopiesData();
    void failureTextToError_data();
    void failureTextToError();
    void callStateToStatus_data();
    void callStateToStatus();
};

void TestEngineValueTypes::callDescriptionDirection()
{
    // The third argument chooses the direction: true gives OUTGOING, and false gives an incoming
    // call.
    const CallDescription outgoing(QStringLiteral("1"), PhoneNumberString(QStringLiteral("100")), true, false,
                                   {}, {});
    QCOMPARE(outgoing.direction(), CallDescription::OUTGOING);
    QVERIFY(!outgoing.incoming());
    const CallDescription incoming(QStringLiteral("1"), PhoneNumberString(QStringLiteral("100")), false,
                                   false, {}, {});
    // Compared as an int so that the numeric value 1 of the incoming direction is fixed.
    QCOMPARE(int(incoming.direction()), 1);
    QVERIFY(incoming.incoming());

    // A default description has an empty id and counts as outgoing, the same as one built with
    // true.
    const CallDescription empty;
    QVERIFY(empty.id().isEmpty());
    QCOMPARE(empty.direction(), CallDescription::OUTGOING);
}

void TestEngineValueTypes::callDescriptionEquality()
{
    // Incoming, with diversion "7001", so each later copy differs from it in exactly one field.
    const CallDescription base(QStringLiteral("7"), PhoneNumberString(QStringLiteral("74951234567")), false,
                               false, {}, QStringLiteral("7001"));
    CallDescription same = base;
    QVERIFY(same == base);

    // Numbers compare as numbers: a leading plus sign does not make another call.
    CallDescription withPlus = base;
    withPlus.setNumber(PhoneNumberString(QStringLiteral("+74951234567")));
    // "+74951234567" and "74951234567" compare equal, so only the digits are compared.
    QVERIFY(withPlus == base);

    CallDescription otherDiversion = base;
    otherDiversion.setDiversion(QStringLiteral("7002"));
    // Changing only the diversion, the id or the direction is each enough to break equality.
    QVERIFY(otherDiversion != base);

    CallDescription otherId = base;
    otherId.setId(QStringLiteral("8"));
    QVERIFY(otherId != base);

    CallDescription otherDirection = base;
    otherDirection.setDirection(CallDescription::OUTGOING);
    QVERIFY(otherDirection != base);
}

void TestEngineValueTypes::activationStatusEquality()
{
    // Built from a state, even the error state, a status carries no error; built from an error, it
    // takes STATE_ERROR and keeps that error, so the two are unequal.
    const ActivationStatus errorState(ActivationStatus::STATE_ERROR);
    QVERIFY(!errorState.error().has_value());
    const ActivationStatus otherError(ActivationErrors::ACTIVATION_OTHER_ERROR);
    QCOMPARE(otherError.state(), ActivationStatus::STATE_ERROR);
    QCOMPARE(otherError.error(), std::optional(ActivationErrors::ACTIVATION_OTHER_ERROR));
    QVERIFY(errorState != otherError);
    // Two statuses in the error state with different errors are unequal, so the error takes part
    // in comparison.
    QVERIFY(ActivationStatus(ActivationErrors::ACTIVATION_NO_RESPONSE_ERROR)
            != ActivationStatus(ActivationErrors::ACTIVATION_BAD_CREDENTIALS_ERROR));
    QVERIFY(ActivationStatus(ActivationStatus::STATE_IN_PROGRESS)
            == ActivationStatus(ActivationStatus::STATE_IN_PROGRESS));
    // A default status is STATE_DEACTIVATED.
    QCOMPARE(ActivationStatus().state(), ActivationStatus::STATE_DEACTIVATED);
}

void TestEngineValueTypes::activationErrorTexts_data()
{
    // Stored as an int so that a row can hold 42, a value outside the enum, which is cast back
    // when the row is tested.
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("geolocation");
    // The texts match the enumerator spellings exactly, GEOLOCAION included; rows 5, 7 and 9 are
    // geolocation errors, and rows 0, 2 and 4 are not.
    QTest::newRow("0") << 0 << QStringLiteral("ACTIVATION_OTHER_ERROR") << false;
    QTest::newRow("2") << 2 << QStringLiteral("ACTIVATION_BAD_CREDENTIALS_ERROR") << false;
    QTest::newRow("4") << 4 << QStringLiteral("ACTIVATION_SERVER_INTERNAL_ERROR") << false;
    QTest::newRow("5") << 5 << QStringLiteral("ACTIVATION_GEOLOCATION_ACCESS_ERROR") << true;
    QTest::newRow("7") << 7 << QStringLiteral("ACTIVATION_GEOLOCAION_NO_PROVIDER_ERROR") << true;
    QTest::newRow("9") << 9 << QStringLiteral("ACTIVATION_GEOLOCAION_FAKE_PROVIDER_ERROR") << true;
    // An unknown value falls back to the ACTIVATION_OTHER_ERROR text and is not treated as a
    // geolocation error.
    QTest::newRow("out of range") << 42 << QStringLiteral("ACTIVATION_OTHER_ERROR") << false;
}

void TestEngineValueTypes::activationErrorTexts()
{
    QFETCH(int, error);
    QFETCH(QString, text);
    QFETCH(bool, geolocation);
    QCOMPARE(ActivationErrors::getStringType(ActivationErrors::TYPE(error)), text);
    QCOMPARE(ActivationErrors::isGeolocationError(ActivationErrors::TYPE(error)), geolocation);
}

void TestEngineValueTypes::callErrorTexts_data()
{
    QTest::addColumn<CallErrors::TYPE>("error");
    QTest::addColumn<QString>("text");
    // Most texts are the lower-cased enumerator name, as NO_ERRORS gives "no_errors" and BUSY
    // gives "busy".
    QTest::newRow("none") << CallErrors::NO_ERRORS << QStringLiteral("no_errors");
    QTest::newRow("busy") << CallErrors::BUSY << QStringLiteral("busy");
    // The two whose text is not the lower-cased key.
    QTest::newRow("address") << CallErrors::ADDRES_INCOMPLETE << QStringLiteral("address_incomplete");
    QTest::newRow("temporary") << CallErrors::TEMPORARILY_UNAVAILABLE
                               << QStringLiteral("temporary_unavailable");
    // The last row checks that FAKE_GEOLOCATION_PROVIDER still has its own text.
    QTest::newRow("last") << CallErrors::FAKE_GEOLOCATION_PROVIDER
                          << QStringLiteral("fake_geolocation_provider");
}

void TestEngineValueTypes::callErrorTexts()
{
    QFETCH(CallErrors::TYPE, error);
    QFETCH(QString, text);
    QCOMPARE(CallErrors::stringValue(error), text);
}

void TestEngineValueTypes::terminateParamsCopiesOwnMetrics()
{
    // A duration of 61, with the fourth argument true, which the copy later shows as declined.
    PhoneTerminateParams withMetrics(61, {}, false, true);
    PhoneTerminateParams::CallMetrics metrics;
    metrics.jitterMax = 40;
    metrics.audioCodec = "opus";
    withMetrics.setCallMetrics(metrics);

    // A copy gets no parent, but it keeps the duration, the declined flag and its own copy of the
    // metrics.
    PhoneTerminateParams copy(withMetrics);
    QVERIFY(copy.parent() == nullptr);
    QCOMPARE(copy.duration, 61);
    QVERIFY(copy.declined);
    QCOMPARE(copy.callMetrics()->jitterMax, quint16(40));

    // Assigning from params without metrics empties the copy's metrics instead of keeping its old
    // ones.
    copy = PhoneTerminateParams(3, {}, false, false);
    QVERIFY(!copy.callMetrics().has_value());
    QCOMPARE(copy.duration, 3);
    // The source keeps its own.
    QCOMPARE(withMetrics.callMetrics()->audioCodec, std::string("opus"));

    // Through a variant, as queued signals carry it.
    const QVariant variant = QVariant::fromValue(withMetrics);
    // The metrics survive a round trip through QVariant, so a queued signal delivers them intact.
    QCOMPARE(variant.value<PhoneTerminateParams>().callMetrics()->jitterMax, quint16(40));
}

void TestEngineValueTypes::metricsText_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("text");
    // The jitter group puts ';' after Min and ',' elsewhere; the average 4.23 is printed as 4.2;
    // Loss stays 0 and NwLost stays N because the test never sets them.
    QTest::newRow("a good call") << true
                                 << QStringLiteral(
                                        "{Jitter(Min:10;Max:40,Avg:20);Quality(Min:3.9,Max:4.6,Avg:4.2);"
                                        "Incoming(Rtp:Y,Rtcp:Y,Loss:0,NwLost:N);Outgoing(Rtp:Y,Rtcp:Y);"
                                        "AudioCodec(Type:opus)}");
    // Default metrics print zeros with no decimals, N for every flag, and nothing after "Type:".
    QTest::newRow("nothing known") << false
                                   << QStringLiteral(
                                          "{Jitter(Min:0;Max:0,Avg:0);Quality(Min:0,Max:0,Avg:0);"
                                          "Incoming(Rtp:N,Rtcp:N,Loss:0,NwLost:N);Outgoing(Rtp:N,Rtcp:N);"
                                          "AudioCodec(Type:)}");
}

void TestEngineValueTypes::metricsText()
{
    QFETCH(bool, filled);
    QFETCH(QString, text);
    PhoneTerminateParams::CallMetrics metrics;
    if (filled) {
        metrics.jitterMin = 10;
        metrics.jitterMax = 40;
        metrics.jitterAvg = 20;
        metrics.qualityMin = 3.9f;
        metrics.qualityMax = 4.6f;
        metrics.qualityAvg = 4.23f;
        // A value of 1 prints as Y; the defaults print as N.
        metrics.incomingRtp = metrics.incomingRtcp = metrics.outgoingRtp = metrics.outgoingRtcp = 1;
        metrics.audioCodec = "opus";
    }
    QCOMPARE(PhoneTerminateParams::CallMetrics2TextDescription(metrics), text);
}

void TestEngineValueTypes::messageCopiesData()
{
    QObject parent;
    // Owned through setParent and freed with the parent object, so this test never deletes it.
    auto *original = new MessageDescriber(QStringLiteral("+7495"), QStringLiteral("hello"), 12);
    original->setParent(&parent);
    // The copy drops the parent but keeps the number, the text and the uid.
    const MessageDescriber copy(*original);
    QVERIFY(copy.parent() == nullptr);
    QCOMPARE(copy.GetPhoneNumber(), QStringLiteral("+7495"));
    QCOMPARE(copy.GetMessageText(), QStringLiteral("hello"));
    QCOMPARE(copy.GetMessageUId(), 12);
}

void TestEngineValueTypes::failureTextToError_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("null");
    QTest::addColumn<CallErrors::TYPE>("error");
    // The null column passes nullptr, because QByteArray().constData() points to an empty string
    // and is not null.
    QTest::newRow("null") << QByteArray() << true << CallErrors::UNKNOWN;
    // Matching ignores case: "BUSY Here" is BUSY, and "MSG1029" is matched like "msg1029".
    QTest::newRow("busy any case") << QByteArray("BUSY Here") << false << CallErrors::BUSY;
    QTest::newRow("operator busy") << QByteArray("MSG1029") << false << CallErrors::BUSY;
    // The text contains "busy here" but still gives NOT_AVAILABLE, so msg1036 is checked before
    // the busy text.
    QTest::newRow("operator unavailable first")
        << QByteArray("msg1036 busy here") << false << CallErrors::NOT_AVAILABLE;
    QTest::newRow("declined") << QByteArray("msg1032") << false << CallErrors::DECLINED;
    // "disconnected" after "Remote is" gives DISCONNECTED; any other disconnected text gives
    // WRONG_NUMBER.
    QTest::newRow("remote disconnected")
        << QByteArray("Remote is Disconnected") << false << CallErrors::DISCONNECTED;
    QTest::newRow("other disconnected")
        << QByteArray("number disconnected") << false << CallErrors::WRONG_NUMBER;
    QTest::newRow("incomplete") << QByteArray("Address Incomplete") << false << CallErrors::ADDRES_INCOMPLETE;
    QTest::newRow("forbidden") << QByteArray("Forbidden") << false << CallErrors::FORBIDDEN;
    QTest::newRow("unavailable") << QByteArray("Temporarily Unavailable") << false
                                 << CallErrors::TEMPORARILY_UNAVAILABLE;
    QTest::newRow("auth") << QByteArray("Auth failed") << false << CallErrors::AUTHORIZATION_FAILED;
    // Text that matches no rule gives UNKNOWN, the same as a null text.
    QTest::newRow("unmatched") << QByteArray("Not Found") << false << CallErrors::UNKNOWN;
}

void TestEngineValueTypes::failureTextToError()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, null);
    QFETCH(CallErrors::TYPE, error);
    QCOMPARE(CallErrorExtractor(null ? nullptr : text.constData()).Error(), error);
}

void TestEngineValueTypes::callStateToStatus_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("outgoing");
    QTest::addColumn<CallStatus::STATUS>("status");
    QTest::newRow("ringing here") << int(LinphoneCallStateIncomingReceived) << false
                                  << CallStatus::IN_RECEIVED;
    QTest::newRow("ringing there") << int(LinphoneCallStateOutgoingRinging) << true << CallStatus::OUT_TRYING;
    // Connected before any media is running is still NOT_USED, not yet an established call.
    QTest::newRow("connected, no media yet")
        << int(LinphoneCallStateConnected) << true << CallStatus::NOT_USED;
    // The same state gives OUT_ or IN_ESTABLISHED depending only on the outgoing flag.
    QTest::newRow("talking out") << int(LinphoneCallStateStreamsRunning) << true
                                 << CallStatus::OUT_ESTABLISHED;
    QTest::newRow("talking in") << int(LinphoneCallStateStreamsRunning) << false
                                << CallStatus::IN_ESTABLISHED;
    // Hold by the remote side leaves an incoming call shown as established.
    QTest::newRow("held by remote") << int(LinphoneCallStatePausedByRemote) << false
                                    << CallStatus::IN_ESTABLISHED;
    QTest::newRow("paused incoming") << int(LinphoneCallStatePaused) << false << CallStatus::OUT_PAUSED;
    QTest::newRow("ended") << int(LinphoneCallStateEnd) << true << CallStatus::NOT_USED;
}

void TestEngineValueTypes::callStateToStatus()
{
    QFETCH(int, state);
    QFETCH(bool, outgoing);
    QFETCH(CallStatus::STATUS, status);
    QCOMPARE(CallState2StatusConverter(LinphoneCallState(state), outgoing).GetStatus(), status);
}

QTEST_GUILESS_MAIN(TestEngineValueTypes)
#include "tst_enginevaluetypes.moc"
