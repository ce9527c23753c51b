import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// One field of the workplace form: a labelled text field and, under it,
// why the last attempt refused it (a text of the form's view model).
ColumnLayout {
    id: workplaceField

    property alias label: form.label
    property alias text: form.text
    property alias field: form.field
    property alias placeholderText: form.placeholderText
    property alias echoMode: form.echoMode
    property alias trailingSpace: form.trailingSpace
    property string errorText

    // The person typed (not a value the form was handed).
    signal edited(string text)
    signal accepted()

    spacing: Style.spacingTiny

    FormField {
        id: form
        Layout.fillWidth: true
        onAccepted: workplaceField.accepted()
    }
    Connections {
        target: form.field
        function onTextEdited() { workplaceField.edited(form.text) }
    }
    Label {
        objectName: workplaceField.objectName + "Error"
        Layout.fillWidth: true
        visible: workplaceField.errorText.length > 0
        text: workplaceField.errorText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Style.fontSizeSmall
        color: Style.danger
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
}
