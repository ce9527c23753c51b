#include "autoavatarimageprovider.h"

#include <QPainter>

namespace {
constexpr int kDefaultSide = 200;
} // namespace

AutoAvatarImageProvider::AutoAvatarImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{ }

QImage AutoAvatarImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const int side =
        requestedSize.isValid() ? qMax(1, qMin(requestedSize.width(), requestedSize.height())) : kDefaultSide;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // One colour per text, so a contact keeps its colour between runs.
    const QColor background = QColor::fromHsv(int(qHash(id, 0) % 360), 110, 200);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawEllipse(image.rect());
    QFont font = painter.font();
    font.setPixelSize(qMax(1, side * 2 / 5));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, id.left(2).toUpper());
    painter.end();
    if (size)
        *size = image.size();
    return image;
}
