// The notification sounds: which compiled-in file each kind plays, how often,
// and that a player which cannot play does not outlive its purpose.
#include "soundplayer.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

class tst_SoundPlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void kindsPlayTheirSound_data();
    void kindsPlayTheirSound();
    void unplayableSoundDeletesItsPlayer();
};

void tst_SoundPlayer::kindsPlayTheirSound_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("loops");
    QTest::addColumn<bool>("compiledIn");
    QTest::newRow("busy") << int(SoundPlayer::PHONE_BUSY)
                          << QStringLiteral("qrc:///resources/rings/phone-busy.wav") << 5 << true;
    QTest::newRow("not available") << int(SoundPlayer::PHONE_NOT_AVAILABLE)
                                   << QStringLiteral("qrc:///resources/rings/phone-notavailable.wav") << 1
                                   << true;
    QTest::newRow("ring") << int(SoundPlayer::RING) << QStringLiteral("qrc:///resources/rings/ring.wav")
                          << int(QSoundEffect::Infinite) << true;
    QTest::newRow("out of range plays busy")
        << 17 << QStringLiteral("qrc:///resources/rings/phone-busy.wav") << 5 << true;
}

void tst_SoundPlayer::kindsPlayTheirSound()
{
    QFETCH(int, type);
    QFETCH(QString, source);
    QFETCH(int, loops);
    QFETCH(bool, compiledIn);
    QObject parent;
    auto *player = new SoundPlayer(SoundPlayer::TYPE(type), &parent);
    QCOMPARE(player->source(), QUrl(source));
    QCOMPARE(player->loopCount(), loops);
    QVERIFY(!player->isPlaying());
    QCOMPARE(QFile::exists(QLatin1Char(':') + QUrl(source).path()), compiledIn);
}

void tst_SoundPlayer::unplayableSoundDeletesItsPlayer()
{
    QObject parent;
    auto *player = new SoundPlayer(SoundPlayer::PHONE_BUSY, &parent);
    player->setSource(QUrl(QStringLiteral("qrc:///no/such/sound.wav")));
    const QPointer<SoundPlayer> guard(player);
    player->playAndDeleteLater();
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 5000);
}

QTEST_GUILESS_MAIN(tst_SoundPlayer)
#include "tst_soundplayer.moc"
