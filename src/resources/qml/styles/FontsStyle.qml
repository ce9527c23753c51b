pragma Singleton
import QtQuick

// The program's fonts, loaded once. The icon font comes from the system's
// Material Icons package: its ligatures turn an icon's name into its glyph.
QtObject {
    readonly property FontLoader materialIcons: FontLoader {
        source: "file:///usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
    }
    readonly property string iconFamily: materialIcons.status === FontLoader.Ready
                                         ? materialIcons.font.family : "Material Icons"
}
