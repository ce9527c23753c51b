#include "typeregistrars.h"

namespace {
// The program's font loaders, one singleton for every page.
const QmlSingletonRegistrar s_fontsStyle("qrc:///qml/styles/FontsStyle.qml", "ZEL.Fonts", 1, 0, "FontsStyle");
} // namespace
