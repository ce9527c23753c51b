#pragma once

#include <QImage>
#include <QSet>

namespace RenderedPicture {

// Distinct colours in a sample of the picture: a page rendered for real has
// many, a failed render one or two.
inline int colourCount(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// Whether a grab of a window shows a page at all.
inline bool showsAPage(const QImage &image)
{
    return !image.isNull() && colourCount(image) > 8;
}

} // namespace RenderedPicture
