#pragma once

#include "safethreadhash.h"

#include <QImage>
#include <QString>

// The process-wide table of named pictures that QML shows through the
// "pixmap" image provider; the own avatar is kept under "avatar". Pictures
// are kept as QImage, not QPixmap: they are made on pool threads and read on
// QML's threads, where a pixmap may not be made.
class SafeThreadPixmapHash
{
public:
    using Table = SafeThreadHash<QString, QImage>;

    // Made on first use, released at exit.
    static Table *instance();
};
