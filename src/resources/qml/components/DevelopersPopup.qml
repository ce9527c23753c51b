import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../styles"
import Zel.ViewModel.Utility 3.0

// For developers: how many log files the SIP library keeps, the upload of
// the program's logs, and (in the developers' build) a deliberate crash.
Popup {
    id: popup
    // Open, it covers what lies beneath it.
    Cover.active: true

    property bool sendFailed: false
    readonly property alias viewModel: developer

    objectName: "developersPopup"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 2 * Style.alertSideMargin, Style.alertMaxWidth) : implicitWidth
    modal: true
    dim: true
    padding: Style.spacingHuge
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        color: Style.surface
        radius: Style.radiusLarge
    }

    DeveloperViewModel {
        id: developer
        onSendFailed: popup.sendFailed = true
    }

    contentItem: ColumnLayout {
        spacing: Style.spacingLarge

        Label {
            Layout.fillWidth: true
            text: qsTr("For developers")
            font.pixelSize: Style.fontSizeLarge
            font.weight: Font.DemiBold
            color: Style.textPrimary
            Accessible.role: Accessible.Heading
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Style.spacingTiny

            Label {
                text: qsTr("SIP LOGS COUNT")
                font.pixelSize: Style.fontSizeSmall
                font.weight: Font.DemiBold
                color: Style.textSecondary
            }
            ComboBox {
                objectName: "sipLogsCount"
                Layout.fillWidth: true
                enabled: !developer.busy
                model: [qsTr("Disable"), qsTr("One"), qsTr("Two"), qsTr("Three"), qsTr("Four"), qsTr("Five")]
                currentIndex: Math.max(0, Math.min(5, developer.voipLogsCount))
                Accessible.name: qsTr("SIP LOGS COUNT")
                onActivated: index => developer.voipLogsCount = index
            }
        }

        Label {
            objectName: "sendLogsError"
            Layout.fillWidth: true
            visible: popup.sendFailed && !developer.busy
            text: qsTr("The log files could not be sent.")
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeSmall
            color: Style.danger
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Style.spacingSmall

            Button {
                objectName: "sendLogsButton"
                Layout.fillWidth: true
                visible: developer.canSendLogs
                enabled: !developer.busy
                highlighted: true
                text: developer.busy ? qsTr("WAIT…") : qsTr("SEND LOG FILES")
                Accessible.name: qsTr("SEND LOG FILES")
                onClicked: {
                    popup.sendFailed = false
                    developer.sendLogs()
                }
            }
            Spinner {
                visible: developer.busy
                running: visible
                implicitWidth: Style.buttonHeight
                implicitHeight: Style.buttonHeight
            }
        }

        Button {
            objectName: "makeCrashButton"
            Layout.fillWidth: true
            visible: typeof context !== "undefined" && context.developerUiMode
            text: qsTr("MAKE CRASH")
            Material.background: Style.danger
            Material.foreground: Style.textOnBrand
            Accessible.name: text
            onClicked: developer.makeCrash()
        }
    }
}
