import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../styles"

// The numbers of a contact row, opened under the row, each with its own call
// button. Its view model refuses the user's own number, which the page then
// shows.
ColumnLayout {
    id: extension

    // "<kind>;<id>" of the contact.
    property string identity
    property var numbers: []
    // The list's name for the usage labels: "workplaces_list" or "contacts_list".
    property string listName
    property bool callsEnabled: true
    // What places the calls (callToNumber(number, details), sendSimpleEvent);
    // the component's own view model unless one is given.
    property var caller: null
    readonly property var placer: caller ? caller : rowCalls
    readonly property alias viewModel: rowCalls

    // A call was refused (the user's own number): the page shows it.
    signal alertRequested(string title, string text)

    spacing: 0

    function callNumber(number) {
        if (!callsEnabled)
            return
        placer.callToNumber(number, ["contacts_list_sub_menu"])
        placer.sendSimpleEvent(SimpleEventData.WorkContactClicked)
    }

    ListDelegateExtensionViewModel {
        id: rowCalls
        onActivationError: (title, text) => extension.alertRequested(title, text)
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
                    textFormat: Text.PlainText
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
