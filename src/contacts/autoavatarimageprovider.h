#pragma once

#include <QQuickImageProvider>

// Serves "image://autoAvatar/<text>": a round avatar with the text's first
// letters, for contacts without a photo.
class AutoAvatarImageProvider : public QQuickImageProvider
{
public:
    AutoAvatarImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
