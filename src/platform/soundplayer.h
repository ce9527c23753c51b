#pragma once

#include <QSoundEffect>

// One short notification sound from the compiled-in resources, played once
// and forgotten: the caller makes a player with a parent, starts it with
// playAndDeleteLater() and the player goes when it has finished.
class SoundPlayer : public QSoundEffect
{
public:
    // Any other value plays the busy tone (of fixed size, so that such a
    // value can be held at all).
    enum TYPE : int {
        PHONE_NOT_AVAILABLE = 0,
        RING = 1,
        PHONE_BUSY = 2,
        MESSAGE_RECEIVED = 3,
        MESSAGE_SENT = 4
    };

    SoundPlayer(TYPE type, QObject *parent);
    ~SoundPlayer() override;

    void playAndDeleteLater();

    // The resource a player of this type plays, as the translation in force
    // now names it.
    static QUrl sourceOf(TYPE type);
    static int loopCountOf(TYPE type);
};
