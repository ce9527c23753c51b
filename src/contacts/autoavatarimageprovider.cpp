/*
 * Draws contact avatars for QML. The id splits at '/' into a seed and a name; the name gives up to
 * two initials and a palette index. The picture is then a coloured disc with white initials or the
 * default contact icon from an SVG resource. The palette is built once in the constructor and only
 * read afterwards.
 */
#include "autoavatarimageprovider.h"

#include "model/contactidentity.h"
#include "providedimage.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {

QList<QColor> palette()
{
    return {QColor(QStringLiteral("#00D9BC")), QColor(QStringLiteral("#0097FD")),
            QColor(QStringLiteral("#26CD58")), QColor(QStringLiteral("#FAC031")),
            QColor(QStringLiteral("#F95721")), QColor(QStringLiteral("#EA1F49")),
            QColor(QStringLiteral("#E54887")), QColor(QStringLiteral("#883888"))};
}

// A seed written as an identity counts by its id.
QString seedValue(const QString &seed)
{
    // Text with a semicolon is read as an identity, and its second part is what gets compared with
    // "0".
    if (seed.contains(u';'))
        return Model::Contacts::identityFromText(seed).second;
    return seed;
}

} // namespace

AutoAvatarImageProvider::AutoAvatarImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image, QQuickImageProvider::ForceAsynchronousImageLoading)
    , m_palette(palette())
{ }

QString AutoAvatarImageProvider::initials(const QString &name, int *colourIndex)
{
    QString letters;
    QChar last;
    // Empty words from doubled blanks are kept here and skipped below.
    const QStringList words = name.split(u' ', Qt::KeepEmptyParts);
    for (const QString &word : words) {
        if (word.isEmpty() || !word.at(0).isLetterOrNumber())
            continue;
        last = word.at(0);
        letters.append(last);
        if (letters.size() == 2)
            break;
    }
    if (colourIndex)
        *colourIndex = letters.isEmpty() ? -1 : int(last.unicode() % 8);
    return letters.toUpper();
}

QImage AutoAvatarImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QSize target = ProvidedImage::targetSize(requestedSize);
    // An empty target size yields a null image.
    if (target.isEmpty())
        return {};
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (size)
        *size = target;

    const QStringList parts = id.split(u'/', Qt::KeepEmptyParts);
    // Only the second part is the name: "seed/Jo/x" uses "Jo".
    const QString name = parts.size() >= 2 ? parts.at(1) : QString();
    int colourIndex = -1;
    const QString letters = initials(name, &colourIndex);
    // The index is -1 only when there are no letters, and that case draws the default, so
    // m_palette.at() below never sees -1.
    if (parts.size() < 2 || seedValue(parts.at(0)) == QLatin1String("0") || letters.isEmpty()) {
        drawDefaultAvatar(image);
        return image;
    }

    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::transparent);
    painter.setBrush(m_palette.at(colourIndex));
    // A one-pixel transparent margin keeps the disc's edge whole.
    painter.drawEllipse(QRect(1, 1, target.width() - 2, target.height() - 2));
    QFont font(QStringLiteral("Roboto"));
    // Half the height, at least one pixel: a 300-pixel avatar gets 150-pixel letters.
    font.setPixelSize(qMax(1, target.height() / 2));
    painter.setFont(font);
    const QColor white(u"#FFFFFF");
    painter.setPen(white);
    painter.setBrush(white);
    painter.drawText(image.rect(), Qt::AlignCenter, letters);
    return image;
}

void AutoAvatarImageProvider::drawDefaultAvatar(QImage &image)
{
    // The icon is drawn over the transparent fill, across the whole image.
    QSvgRenderer renderer(QStringLiteral(":/icons/contact.svg"));
    QPainter painter(&image);
    renderer.render(&painter, image.rect());
}
