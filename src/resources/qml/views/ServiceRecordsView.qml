import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The call-recording service of the business account: whether it is on,
// off or due to be switched off, and the one button that changes it.
Page {
    id: page

    readonly property alias viewModel: service
    readonly property string portalPage: "services/vr_workplace"
    readonly property bool switchingOn: !service.serviceEnabled || service.deletionPending

    objectName: "serviceRecordsPage"
    background: Rectangle { color: Style.windowBackground }
    enabled: !service.waiting && !service.addingService

    function change() {
        if (page.switchingOn) {
            service.trackEvent(["call_records", "control_service_clicked", "connect"])
            service.enableService()
        } else {
            service.trackEvent(["call_records", "control_service_clicked", "disable"])
            service.disableService()
        }
    }

    function alert(title, text, retry) {
        service.attention2(title, text, "", [Utils.alertAction(page, qsTr("Retry"), retry),
                                             Utils.alertAction(page, qsTr("Cancel"))])
    }

    ServiceRecordsViewModel {
        id: service

        onInsufficientFunds: service.attention2(qsTr("Insufficient Funds"),
                                                qsTr("Top up your balance to enable the service"), "",
            [Utils.alertAction(page, qsTr("Got to Payments"),
                               () => service.pushPageToStack("qrc:/qml/views/PaymentsView.qml")),
             Utils.alertAction(page, qsTr("Cancel"))])
        onServiceConnectionError: page.alert(qsTr("Connection error"), qsTr("Network connection aborted"),
                                             () => page.change())
        onServiceError: message => page.alert(qsTr("Service Error"), message, () => page.change())
        onStatusConnectionError: page.alert(qsTr("Connection error"), qsTr("Network connection aborted"),
                                            () => service.requestServiceStatus())
        onStatusError: page.alert(qsTr("Something went wrong"), qsTr("Failed to get service status"),
                                  () => service.requestServiceStatus())
        onServiceUnavailableError: message => service.attention2(qsTr("Service unavailable"), message, "",
            [Utils.alertAction(page, qsTr("Visit web portal"), () => {
                service.trackEvent(["call_records", "visit_portal_clicked", "success"])
                service.openWebPortal(page.portalPage)
            }),
             Utils.alertAction(page, qsTr("Skip"),
                               () => service.trackEvent(["call_records", "visit_portal_clicked", "cancel"]))])
    }

    Component.onCompleted: service.trackEvent(["call_records", "open_section"])

    header: ToolBar {
        background: Rectangle { color: Style.surface }

        RowLayout {
            anchors.fill: parent
            spacing: Style.spacingSmall

            IconButton {
                objectName: "serviceRecordsBackButton"
                iconName: "arrow_back"
                toolTipText: qsTr("Back")
                onClicked: service.hideMe()
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Call recording")
                font.pixelSize: Style.fontSizeLarge
                font.weight: Font.DemiBold
                color: Style.textPrimary
                elide: Text.ElideRight
            }
        }
    }

    ColumnLayout {
        objectName: "addingServiceState"
        anchors.centerIn: parent
        visible: service.addingService
        spacing: Style.spacingLarge
        Spinner {
            Layout.alignment: Qt.AlignHCenter
            running: parent.visible
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Adding service...")
            font.pixelSize: Style.fontSizeMedium
            color: Style.textSecondary
        }
    }

    ColumnLayout {
        objectName: "serviceState"
        visible: !service.addingService
        width: Math.min(parent.width - 2 * Style.spacingLarge, Style.contentMaxWidth)
        x: (parent.width - width) / 2
        y: Style.spacingLarge
        spacing: Style.spacingMedium

        Pane {
            Layout.fillWidth: true
            padding: Style.spacingLarge
            background: Rectangle {
                color: Style.surface
                radius: Style.radiusLarge
                border.color: Style.divider
                border.width: Style.dividerWidth
            }
            contentItem: RowLayout {
                spacing: Style.spacingMedium
                Icon {
                    name: "fiber_manual_record"
                    color: service.statusReceived && service.serviceEnabled ? Style.danger : Style.textDisabled
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Record calls")
                    font.pixelSize: Style.fontSizeMedium
                    color: Style.textPrimary
                }
                Label {
                    objectName: "serviceStateText"
                    textFormat: Text.PlainText
                    text: !service.statusReceived ? qsTr("Loading...")
                        : service.serviceEnabled ? qsTr("On") : qsTr("Off")
                    font.pixelSize: Style.fontSizeMedium
                    font.weight: Font.DemiBold
                    color: service.statusReceived && service.serviceEnabled ? Style.success : Style.textSecondary
                }
            }
        }

        Label {
            Layout.fillWidth: true
            Layout.topMargin: Style.spacingMedium
            text: qsTr("Management")
            font.pixelSize: Style.fontSizeSmall
            font.weight: Font.DemiBold
            font.capitalization: Font.AllUppercase
            color: Style.textSecondary
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("This service allows you to record and listen all of your calls")
            font.pixelSize: Style.fontSizeNormal
            color: Style.textPrimary
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("Make right decisions and improve your sales with Call Record service")
            font.pixelSize: Style.fontSizeNormal
            color: Style.textSecondary
        }
        Label {
            objectName: "deletionText"
            Layout.fillWidth: true
            visible: service.deletionPending
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: qsTr("Service wiil be deactivated on %1").arg(service.deleteTimestamp)
            font.pixelSize: Style.fontSizeNormal
            color: Style.warning
        }
        Spinner {
            Layout.alignment: Qt.AlignHCenter
            visible: service.waiting || !service.statusReceived
            running: visible
        }
        Button {
            objectName: "serviceSwitchButton"
            Layout.fillWidth: true
            Layout.topMargin: Style.spacingLarge
            visible: !service.waiting && service.statusReceived
            highlighted: page.switchingOn
            text: service.deletionPending ? qsTr("Restore service")
                : service.serviceEnabled ? qsTr("Turn service off") : qsTr("Turn service on")
            Accessible.name: text
            onClicked: page.change()
        }
    }
}
