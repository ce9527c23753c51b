import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../styles"

// The numbers of a contact row, opened under the row: each with its own call
// button. A contact with one number or none is called at once instead.
ColumnLayout {
    id: extension

    // "<kind>;<id>" of the contact.
    property string identity
    property var numbers: []
    // The list's name for the usage labels: "workplaces_list" or "contacts_list".
    property string listName
    property bool callsEnabled: true
    // What places the calls: callToNumber(number) and callByIdentity(identity).
    property var caller: null

    spacing: 0

    function callNumber(number) {
        if (!callsEnabled || !caller)
            return
        caller.callToNumber(number)
        caller.sendSimpleEvent(SimpleEventData.WorkContactClicked)
    }

    // The long press of a row: the contact's first number.
    function callContact() {
        if (!callsEnabled || !caller)
            return
        caller.callByIdentity(identity)
        caller.sendSimpleEvent(SimpleEventData.WorkContactPressAndHold)
    }

    Repeater {
        model: extension.numbers

        delegate: ItemDelegate {
            id: numberRow

            required property string modelData
            required property int index

            objectName: "extensionNumber" + index
            Layout.fillWidth: true
            leftPadding: Style.spacingLarge + Style.iconSizeLarge + Style.spacingMedium
            rightPadding: Style.spacingSmall
            enabled: extension.callsEnabled
            Accessible.name: qsTr("Call %1").arg(modelData)
            onClicked: extension.callNumber(modelData)

            contentItem: RowLayout {
                spacing: Style.spacingSmall

                Label {
                    Layout.fillWidth: true
                    text: typeof context !== "undefined" ? context.formatter.number.format(numberRow.modelData)
                                                         : numberRow.modelData
                    elide: Text.ElideRight
                    font.pixelSize: Style.fontSizeNormal
                    color: Style.textPrimary
                }
                Icon {
                    name: "call"
                    size: Style.iconSizeSmall
                    color: numberRow.enabled ? Style.callGreen : Style.textDisabled
                }
            }
        }
    }
}
