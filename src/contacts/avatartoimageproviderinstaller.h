#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>

// Puts the own avatar into SafeThreadPixmapHash under "avatar", where QML
// reads it as "image://pixmap/avatar".
//
// installWithConvertion() decodes on Qt's global thread pool and stores the
// picture back in the installer's thread, then emits installed(): receivers
// already find it in the table.
class AvatarToImageProviderInstaller : public QObject
{
    Q_OBJECT

public:
    static const QString AvatarKey;

    explicit AvatarToImageProviderInstaller(QObject *parent = nullptr);

    // The avatar as base64 text of its image file. Text that is no image is
    // installed as a null picture: presented() is then true and QML gets the
    // provider's transparent stand-in.
    void installWithConvertion(const QByteArray &base64);

    static void install(const QImage &avatar);
    static void uninstall();
    static bool presented();

Q_SIGNALS:
    void installed();
};
