// The notification sounds: which compiled-in file each kind plays, how often,
// in which language, and that a player goes once its sound has ended (or
// could not start), played on a sound server of the test's own.
#include "pulseserver.h"
#include "soundplayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QtEndian>

#include <memory>

namespace {

// Upper bound for each QTRY wait on the sound server. The waits return as soon as their condition
// holds, so this bound only matters when playback stalls.
constexpr int kTimeoutMs = 15000;

// What the Russian translation says of the announcement's file.
class RussianSoundNames : public QTranslator
{
public:
    // Reports content although no translation file is loaded, since the one mapping it offers
    // lives in translate().
    bool isEmpty() const override { return false; }
    // Answers a single source text in the SoundPlayer context. Every other lookup returns a null
    // string, so translation falls through to the untranslated text and the busy tone keeps its
    // own file name.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "SoundPlayer") == 0 && qstrcmp(sourceText, "phone-notavailable.wav") == 0)
            return QStringLiteral("phone-notavailable_rus.wav");
        return {};
    }
};

// The path of a qrc URL is what follows the scheme, such as "/resources/rings/ring.wav". Prefixing
// ":" turns it into the resource path QFile understands, so this checks that the file is compiled
// into the binary.
bool compiledIn(const QUrl &source)
{
    return QFile::exists(QLatin1Char(':') + source.path());
}

// Writes the value's bytes in little-endian order whatever the host's order is, as WAV header
// fields require. T must be a fixed-width integer such as quint16 or quint32.
template<typename T> void append(QByteArray &bytes, T value)
{
    value = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
}

// A quiet mono clip of 16-bit samples: the players' loops and ends are
// the same with it as with the compiled-in sounds of several seconds.
bool writeShortClip(const QString &path, int milliseconds)
{
    // The data size counts bytes of 16-bit samples. At 8000 Hz, 60 ms gives 8000 × 60 / 1000 = 480
    // samples, times 2 = 960 bytes. Multiplying before dividing keeps sub-second lengths exact.
    constexpr quint32 rate = 8000;
    const quint32 dataBytes = rate * quint32(milliseconds) / 1000 * 2;
    QByteArray wav("RIFF");
    // The RIFF size counts everything after this field: the 36 bytes from "WAVE" through the data
    // size field, plus the samples.
    append<quint32>(wav, 36 + dataBytes);
    wav.append("WAVEfmt ");
    append<quint32>(wav, 16);
    append<quint16>(wav, 1); // PCM
    append<quint16>(wav, 1); // mono
    append<quint32>(wav, rate);
    // The byte rate is the sample rate times 2 bytes per mono frame. The following 2 is the block
    // alignment and the 16 is the bits per sample.
    append<quint32>(wav, rate * 2);
    append<quint16>(wav, 2);
    append<quint16>(wav, 16);
    wav.append("data");
    append<quint32>(wav, dataBytes);
    // All-zero 16-bit samples are silence, so the clip plays without making any sound.
    wav.append(QByteArray(int(dataBytes), '\0'));
    QFile file(path);
    // Succeeds only if the file opens and the whole header and sample block are written.
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}

} // namespace

class tst_SoundPlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void kindsPlayTheirSound_data();
    void kindsPlayTheirSound();
    void announcementFollowsTheLanguage();
    void busyTonePlaysFiveTimesThenGoes();
    void ringPlaysUntilItsParentGoes();
    void unplayableSoundDeletesItsPlayer();

private:
    // Started in initTestCase before any player exists, so every player in these tests plays on
    // this server.
    PulseServer m_pulse;
    QTemporaryDir m_clips;
    // Local file URL of the 60 ms clip. The playback tests swap it in for a player's compiled-in
    // source so that each loop ends quickly.
    QUrl m_shortClip;
};

void tst_SoundPlayer::initTestCase()
{
    // The server must be running before any player is made; errorText says why a start failed.
    QVERIFY2(m_pulse.start(), qPrintable(m_pulse.errorText()));
    QVERIFY(m_clips.isValid());
    const QString clip = m_clips.filePath(QStringLiteral("short.wav"));
    QVERIFY(writeShortClip(clip, 60));
    m_shortClip = QUrl::fromLocalFile(clip);
}

void tst_SoundPlayer::kindsPlayTheirSound_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("loops");
    // Each row gives a player kind, the compiled-in source it must choose, and its loop count. The
    // busy tone repeats five times and the ring loops without end.
    QTest::newRow("busy") << int(SoundPlayer::PHONE_BUSY)
                          << QStringLiteral("qrc:///resources/rings/phone-busy.wav") << 5;
    QTest::newRow("not available") << int(SoundPlayer::PHONE_NOT_AVAILABLE)
                                   << QStringLiteral("qrc:///resources/rings/phone-notavailable.wav") << 1;
    QTest::newRow("ring") << int(SoundPlayer::RING) << QStringLiteral("qrc:///resources/rings/ring.wav")
                          << int(QSoundEffect::Infinite);
    QTest::newRow("message received") << int(SoundPlayer::MESSAGE_RECEIVED)
                                      << QStringLiteral("qrc:///resources/rings/message_iphone_mac.wav") << 1;
    QTest::newRow("message sent") << int(SoundPlayer::MESSAGE_SENT)
                                  << QStringLiteral("qrc:///resources/sounds/send_message.wav") << 1;
    // A kind number outside the enumeration expects the busy tone with its five loops.
    QTest::newRow("out of range plays busy")
        << 17 << QStringLiteral("qrc:///resources/rings/phone-busy.wav") << 5;
}

void tst_SoundPlayer::kindsPlayTheirSound()
{
    QFETCH(int, type);
    QFETCH(QString, source);
    QFETCH(int, loops);
    QObject parent;
    // Owned by parent, so the player is deleted with it when the test function returns.
    auto *player = new SoundPlayer(SoundPlayer::TYPE(type), &parent);
    QCOMPARE(player->source(), QUrl(source));
    QCOMPARE(player->loopCount(), loops);
    // Constructing a player must not start playback.
    QVERIFY(!player->isPlaying());
    QVERIFY2(compiledIn(player->source()), qPrintable(source));
}

// The translation in force when the player is made names the file; the
// other kinds keep theirs.
void tst_SoundPlayer::announcementFollowsTheLanguage()
{
    RussianSoundNames russian;
    QVERIFY(QCoreApplication::installTranslator(&russian));
    QObject parent;
    // The source is chosen at construction, so removing the translator afterwards must leave these
    // two players as they are.
    const auto *announcement = new SoundPlayer(SoundPlayer::PHONE_NOT_AVAILABLE, &parent);
    const auto *busy = new SoundPlayer(SoundPlayer::PHONE_BUSY, &parent);
    QVERIFY(QCoreApplication::removeTranslator(&russian));
    const auto *english = new SoundPlayer(SoundPlayer::PHONE_NOT_AVAILABLE, &parent);

    QCOMPARE(announcement->source(),
             QUrl(QStringLiteral("qrc:///resources/rings/phone-notavailable_rus.wav")));
    QVERIFY(compiledIn(announcement->source()));
    QCOMPARE(busy->source(), QUrl(QStringLiteral("qrc:///resources/rings/phone-busy.wav")));
    QCOMPARE(english->source(), QUrl(QStringLiteral("qrc:///resources/rings/phone-notavailable.wav")));
}

void tst_SoundPlayer::busyTonePlaysFiveTimesThenGoes()
{
    QObject parent;
    auto *player = new SoundPlayer(SoundPlayer::PHONE_BUSY, &parent);
    // Swapping the source keeps the busy kind's loop count of five while playing the short clip.
    player->setSource(m_shortClip);
    // The QPointer turns null once the player is deleted, which is how the test sees the deferred
    // deletion take effect.
    const QPointer<SoundPlayer> alive(player);
    QList<int> loopsRemaining;
    bool played = false;
    // With the player as context object, these connections go away with it, so the lambdas never
    // run on a deleted player.
    connect(player, &QSoundEffect::loopsRemainingChanged, player,
            [&loopsRemaining, player] { loopsRemaining << player->loopsRemaining(); });
    connect(player, &QSoundEffect::playingChanged, player,
            [&played, player] { played |= player->isPlaying(); });

    player->playAndDeleteLater();
    // Spins the event loop until the player has deleted itself after its last loop.
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kTimeoutMs);
    QVERIFY(played);
    // Five passes show up as remaining counts 5 down to 0, the last change marking the end of the
    // fifth pass.
    QCOMPARE(loopsRemaining, QList<int>({5, 4, 3, 2, 1, 0}));
    // Deletion also takes the player off its parent's list of children.
    QCOMPARE(parent.children().size(), 0);
}

void tst_SoundPlayer::ringPlaysUntilItsParentGoes()
{
    auto parent = std::make_unique<QObject>();
    auto *player = new SoundPlayer(SoundPlayer::RING, parent.get());
    player->setSource(m_shortClip);
    const QPointer<SoundPlayer> alive(player);
    // The same sound played once, started after the ring: once it has
    // ended, the ring has played a whole pass and goes on.
    QSoundEffect onePass;
    // The same clip played once. It ends one clip length after it starts, and by then the ring,
    // which started earlier, has finished at least one pass.
    onePass.setSource(player->source());
    bool onePassPlayed = false;
    connect(&onePass, &QSoundEffect::playingChanged, this,
            [&onePassPlayed, &onePass] { onePassPlayed |= onePass.isPlaying(); });
    player->playAndDeleteLater();
    // The reference pass starts only once the ring is playing, so the ring's first pass is over by
    // the time the reference ends.
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), kTimeoutMs);
    onePass.play();
    QTRY_VERIFY_WITH_TIMEOUT(onePassPlayed && !onePass.isPlaying(), kTimeoutMs);
    // An endlessly looping player must not delete itself after a pass.
    QVERIFY(alive);
    QVERIFY(player->isPlaying());

    // Deleting the parent is the only thing that ends the ring here, and the player is deleted
    // together with it.
    parent.reset();
    QVERIFY(alive.isNull());
}

void tst_SoundPlayer::unplayableSoundDeletesItsPlayer()
{
    QObject parent;
    auto *player = new SoundPlayer(SoundPlayer::PHONE_BUSY, &parent);
    // A resource path with no file behind it. The player can never start, yet it must still delete
    // itself.
    player->setSource(QUrl(QStringLiteral("qrc:///no/such/sound.wav")));
    const QPointer<SoundPlayer> guard(player);
    player->playAndDeleteLater();
    // A shorter timeout than kTimeoutMs, since no playback has to run.
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 5000);
}

QTEST_GUILESS_MAIN(tst_SoundPlayer)
#include "tst_soundplayer.moc"
