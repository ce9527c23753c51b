import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// A labelled text field of a form.
ColumnLayout {
    id: formField

    property alias label: caption.text
    property alias field: input
    property alias text: input.text
    property alias placeholderText: input.placeholderText
    property alias echoMode: input.echoMode
    property alias readOnly: input.readOnly
    // Room on the right of the text for a button laid over the field.
    property int trailingSpace: 0

    signal accepted()

    spacing: Style.spacingTiny

    Label {
        id: caption
        textFormat: Text.PlainText
        font.pixelSize: Style.fontSizeSmall
        color: Style.textSecondary
    }
    TextField {
        id: input
        Layout.fillWidth: true
        maximumLength: 64
        selectByMouse: true
        rightPadding: formField.trailingSpace + Style.spacingSmall
        Accessible.name: caption.text
        onAccepted: formField.accepted()
    }
}
