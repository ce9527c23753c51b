#include "soundplayer.h"

#include "platformlog.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

QUrl ringsResource(const QString &fileName)
{
    return QUrl(QStringLiteral("qrc:///resources/rings/%1").arg(fileName));
}

} // namespace

SoundPlayer::SoundPlayer(TYPE type, QObject *parent)
    : QSoundEffect(parent)
{
    setSource(sourceOf(type));
    setLoopCount(loopCountOf(type));
}

SoundPlayer::~SoundPlayer() = default;

QUrl SoundPlayer::sourceOf(TYPE type)
{
    switch (type) {
    case PHONE_NOT_AVAILABLE:
        //: A file of the compiled-in sounds: a language may bring a recording of its own announcement.
        return ringsResource(QCoreApplication::translate("SoundPlayer", "phone-notavailable.wav"));
    case RING:
        //: A file of the compiled-in sounds: keep the name unless the language brings its own.
        return ringsResource(QCoreApplication::translate("SoundPlayer", "ring.wav"));
    case MESSAGE_RECEIVED:
        //: A file of the compiled-in sounds: keep the name unless the language brings its own.
        return ringsResource(QCoreApplication::translate("SoundPlayer", "message_iphone_mac.wav"));
    case MESSAGE_SENT:
        return QUrl(QStringLiteral("qrc:///resources/sounds/send_message.wav"));
    case PHONE_BUSY:
        break;
    }
    return ringsResource(QStringLiteral("phone-busy.wav"));
}

int SoundPlayer::loopCountOf(TYPE type)
{
    switch (type) {
    case PHONE_NOT_AVAILABLE:
    case MESSAGE_RECEIVED:
    case MESSAGE_SENT:
        return 1;
    case RING:
        return QSoundEffect::Infinite;
    case PHONE_BUSY:
        break;
    }
    return 5;
}

void SoundPlayer::playAndDeleteLater()
{
    connect(
        this, &QSoundEffect::playingChanged, this,
        [this] {
            if (!isPlaying())
                deleteLater();
        },
        Qt::DirectConnection);
    // A sound that cannot load never starts, so it would never announce its
    // end: without a sound device every failed call would leave one behind.
    connect(this, &QSoundEffect::statusChanged, this, [this] {
        if (status() == QSoundEffect::Error) {
            qCWarning(lcPlatform).noquote() << Q_FUNC_INFO << "cannot play" << source().toString();
            deleteLater();
        }
    });
    play();
}
