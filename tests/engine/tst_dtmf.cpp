/*
 * Exercises the DTMF and number-range classes without any SIP call. The DtmfRawGenerator cases
 * read its raw buffer back as 16-bit samples and check tone content, length and silence.
 * RawDtmfPlayer is tested on machines with and without a default audio output. DTMFManager and
 * NumberRangeManager are driven without a core, and the test checks their state and request
 * counts.
 */
#include "dtmfmanager.h"
#include "dtmfrawgenerator.h"
#include "numberrangemanager.h"
#include "rawdtmfplayer.h"

#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

class TestDtmf : public QObject
{
    Q_OBJECT

private slots:
    void toneIsTheKeysDualTone();
    void toneLength_data();
    void toneLength();
    void noKeyIsSilence();
    void playerWithOrWithoutOutput();
    void managerWithoutCoreOrCall();
    void numberPoolRequests_data();
    void numberPoolRequests();
};

namespace {

// Rewinds the generator's buffer before reading, so the same generator can be sampled more than
// once. The bytes are then taken as native-order qint16 values, two bytes each.
QVector<qint16> samplesOf(const DtmfRawGenerator &generator)
{
    generator.buffer()->reset();
    const QByteArray bytes = generator.buffer()->readAll();
    QVector<qint16> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.constData(), size_t(samples.size()) * 2);
    return samples;
}

} // namespace

void TestDtmf::toneIsTheKeysDualTone()
{
    const DtmfRawGenerator five(QChar(u'5'), 1000, 16000);
    const QVector<qint16> samples = samplesOf(five);
    // 1000 ms at 16000 Hz gives 16000 samples, and both sines start at zero, so sample 0 is
    // exactly 0.
    QCOMPARE(samples.size(), 16000);
    QCOMPARE(samples.at(0), qint16(0));
    for (int n : {1, 7, 100, 4321, 15999}) {
        const double t = double(n) / 16000;
        // Key '5' is the 770 Hz and 1336 Hz pair, each at amplitude 16383, so the sum never
        // exceeds 32766 and fits a qint16. Sample n lies at n/16000 s, and the tolerance of 1
        // covers rounding.
        const double expected = 16383 * std::sin(2 * M_PI * 770 * t) + 16383 * std::sin(2 * M_PI * 1336 * t);
        QVERIFY2(std::abs(samples.at(n) - expected) <= 1.0, qPrintable(QString::number(n)));
    }
    // Every key has its own pair: '#' differs from '5'.
    QVERIFY(samplesOf(DtmfRawGenerator(QChar(u'#'), 1000, 16000)) != samples);
}

// Bytes are durationMs × sampleRate / 1000 × 2 per sample: 1000 ms at 16000 Hz gives 32000, 20 ms
// at 8000 Hz gives 320, and 0 ms gives an empty buffer.
void TestDtmf::toneLength_data()
{
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("bytes");
    QTest::newRow("player tone") << 1000 << 16000 << 32000;
    QTest::newRow("short") << 20 << 8000 << 320;
    QTest::newRow("nothing") << 0 << 8000 << 0;
}

void TestDtmf::toneLength()
{
    QFETCH(int, durationMs);
    QFETCH(int, sampleRate);
    QFETCH(int, bytes);
    const DtmfRawGenerator tone(QChar(u'1'), durationMs, short(sampleRate));
    QCOMPARE(tone.buffer()->size(), qint64(bytes));
    // Even the empty buffer from a zero duration must be open for reading.
    QVERIFY(tone.buffer()->isReadable());
}

void TestDtmf::noKeyIsSilence()
{
    // Lowercase letters, a symbol, uppercase 'E' and a non-Latin letter all give silence. At 100
    // ms and 8000 Hz that is 800 zero samples.
    for (const QChar character : {QChar(u'x'), QChar(u'a'), QChar(u'$'), QChar(u'E'), QChar(0x416)}) {
        const QVector<qint16> samples = samplesOf(DtmfRawGenerator(character, 100, 8000));
        QCOMPARE(samples.size(), 800);
        QVERIFY(std::all_of(samples.cbegin(), samples.cend(), [](qint16 s) { return s == 0; }));
    }
}

void TestDtmf::playerWithOrWithoutOutput()
{
    const bool haveOutput = !QMediaDevices::defaultAudioOutput().isNull();
    // QTest fails a case if an ignored message never appears, so the warning is expected only when
    // there is no output.
    if (!haveOutput)
        QTest::ignoreMessage(QtWarningMsg,
                             "Raw audio format not supported by backend, cannot play dtmf audio.");
    RawDtmfPlayer player;
    QSignalSpy ready(&player, &RawDtmfPlayer::ready);
    // Before the tones exist a key press is silent, and is no error.
    player.playDtmf(QChar(u'5'));
    player.stopPlayingLastDtmf();
    if (!haveOutput) {
        // A fixed wait: proves that a player without output never becomes ready.
        QTest::qWait(100);
        QVERIFY(!player.isReady());
        QVERIFY(ready.isEmpty());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(player.isReady(), 5000);
    // Once ready, both a key and a non-key character play without error, and stopping ends the
    // last one.
    player.playDtmf(QChar(u'5'));
    player.playDtmf(QChar(u'x'));
    player.stopPlayingLastDtmf();
}

void TestDtmf::managerWithoutCoreOrCall()
{
    DTMFManager manager;
    manager.PlayDTMF(QStringLiteral("12#"));
    manager.SendDTMF(QStringLiteral("12#"));
    // No call to send into: nothing is left waiting.
    QVERIFY(manager.PendingDTMF().isEmpty());
    // With no core or call, both DTMF transport flags are off.
    QVERIFY(!manager.GetUseDtmfInfo());
    QVERIFY(!manager.GetUseDtmfRfc2833());
}

void TestDtmf::numberPoolRequests_data()
{
    // error and hash go to NumberUpdate, and requests is how many requests that must cause. A null
    // hash with no error causes none, a new hash causes one, and a non-zero error causes none even
    // with a new hash.
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("hash");
    QTest::addColumn<int>("requests");
    QTest::newRow("same empty hash") << 0 << QString() << 0;
    QTest::newRow("new hash") << 0 << QStringLiteral("abc") << 1;
    QTest::newRow("error") << 3 << QStringLiteral("abc") << 0;
}

void TestDtmf::numberPoolRequests()
{
    QFETCH(int, error);
    QFETCH(QString, hash);
    QFETCH(int, requests);
    NumberRangeManager manager;
    QVERIFY(manager.GetCore() == nullptr);
    manager.NumberUpdate(error, hash);
    QCOMPARE(manager.RequestCount(), requests);
    manager.NumberPool(0, {1, 2});
    // Without a core, the hash stays empty even after a pool of two numbers is handed in.
    QVERIFY(manager.CalculateHash().isEmpty());
    manager.AccountActivated(QStringLiteral("user"), QStringLiteral("domain"));
    // Activating an account adds exactly one request on top of whatever NumberUpdate caused.
    QCOMPARE(manager.RequestCount(), requests + 1);
}

QTEST_GUILESS_MAIN(TestDtmf)
#include "tst_dtmf.moc"
