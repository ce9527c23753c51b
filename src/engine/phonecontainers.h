#pragma once

#include <QHash>
#include <QString>

namespace PhoneContainers {
// A codec's MIME type to its priority.
using CodecPriorityContainer = QHash<QString, int>;
} // namespace PhoneContainers
