import QtQuick
import ZEL.Fonts 1.0
import "../styles"

// One glyph of the Material Icons font, by its name ("call", "contacts").
Text {
    property string name
    property int size: Style.iconSize

    text: name
    color: Style.textSecondary
    font.family: FontsStyle.iconFamily
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    width: size
    height: size
    Accessible.ignored: true
}
