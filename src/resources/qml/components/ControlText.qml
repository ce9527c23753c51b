import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Templates as T

// The text of a button, list entry or menu entry, drawn as plain text. The
// label these controls draw by themselves takes markup in their text as rich
// text and loads the pictures it names; a name from the server, a caller or
// a device must show as written. Colours follow the control's Material ones.
Label {
    required property T.AbstractButton control

    text: control.text
    textFormat: Text.PlainText
    font: control.font
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
    color: control.enabled ? control.Material.foreground : control.Material.hintTextColor
}
