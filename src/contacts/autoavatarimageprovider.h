#pragma once

#include <QColor>
#include <QList>
#include <QQuickImageProvider>

// Serves "image://autoAvatar/<seed>/<name>": up to two initials of the name,
// white on a disc whose colour the last initial picks from a palette of
// eight, at the requested size (300 x 300 when none). A name without
// initials, a missing name or the seed "0" give the default contact picture.
// A seed written as a contact identity ("2;42") counts by its id.
//
// Drawn on QML's image thread: the palette is constant, so requests need no
// lock.
class AutoAvatarImageProvider : public QQuickImageProvider
{
public:
    AutoAvatarImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // Up to two first characters of the blank-separated words that begin
    // with a letter or digit, in upper case, and the palette index the last
    // one picks (its UTF-16 code before upper-casing, modulo 8).
    static QString initials(const QString &name, int *colourIndex = nullptr);

private:
    static void drawDefaultAvatar(QImage &image);

    const QList<QColor> m_palette;
};
