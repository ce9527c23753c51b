import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Templates as T

// An entry of a drop-down list whose texts come from outside (sound devices,
// the server's names of numbers and regions), drawn as plain text; otherwise
// as the style's own entries: the current one in the accent colour.
MenuItem {
    id: item

    required property T.ComboBox comboBox
    required property int index

    width: ListView.view ? ListView.view.width : implicitWidth
    text: comboBox.textAt(index)
    highlighted: comboBox.highlightedIndex === index
    hoverEnabled: comboBox.hoverEnabled
    Material.foreground: comboBox.currentIndex === index ? comboBox.Material.accent : comboBox.Material.foreground
    contentItem: ControlText { control: item }
}
