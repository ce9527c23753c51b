import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import ZEL.ViewModel 1.0
import Zel.ViewModel.Utility 3.0
import "../styles"

// One row of the grouped call history: the party (the contact's name when
// the number is a known contact's, else the number), how many calls in a
// row, the newest call's direction and time, and a call-back button. A click
// opens the calls with the party; press and hold calls back at once.
ItemDelegate {
    id: row

    required property string number
    required property int callCount
    required property int kind
    required property bool seen
    required property date time
    property bool callsEnabled: true

    // The row's menu, where a phone's swipe of the row offers the same.
    readonly property alias menuButton: menuButton

    signal openCalls()
    signal callBack()
    signal menuRequested(Item anchor)

    readonly property string shownNumber: typeof context !== "undefined"
                                          ? context.formatter.number.format(number) : number
    readonly property string contactName: contactInfo.contact && contactInfo.contact.fullName
                                          ? contactInfo.contact.fullName : ""
    readonly property string shownParty: contactName.length > 0 ? contactName : shownNumber

    ContactInfoRequester {
        id: contactInfo
        identity: row.number
    }

    width: ListView.view ? ListView.view.width : implicitWidth
    height: Style.buttonHeight + Style.spacingMedium
    padding: 0
    leftPadding: Style.spacingLarge
    rightPadding: Style.spacingSmall
    focusPolicy: Qt.StrongFocus
    Accessible.name: shownParty
    onClicked: openCalls()
    onPressAndHold: {
        if (callsEnabled)
            callBack()
    }

    contentItem: RowLayout {
        spacing: Style.spacingMedium

        HistoryKindIcon {
            objectName: "kindIcon"
            kind: row.kind
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            Label {
                objectName: "numberLabel"
                Layout.fillWidth: true
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: row.shownParty
                font.pixelSize: Style.fontSizeMedium
                font.weight: row.kind === CallEvent.Missed && !row.seen ? Font.DemiBold : Font.Normal
                color: row.kind === CallEvent.Missed ? Style.danger : Style.textPrimary
            }
            Label {
                objectName: "detailLabel"
                Layout.fillWidth: true
                elide: Text.ElideRight
                readonly property string kindText: row.kind === CallEvent.Missed ? qsTr("Missed call")
                                                 : row.kind === CallEvent.Received ? qsTr("Incoming call") : qsTr("Outgoing call")
                // Calls in a row with the party: "Missed call · 3 calls".
                textFormat: Text.PlainText
                text: row.callCount > 1 ? qsTr("%1 · %n calls", "", row.callCount).arg(kindText) : kindText
                font.pixelSize: Style.fontSizeSmall
                color: Style.textSecondary
            }
        }
        Label {
            objectName: "timeLabel"
            textFormat: Text.PlainText
            text: Qt.formatTime(row.time, "hh:mm")
            font.pixelSize: Style.fontSizeSmall
            color: Style.textSecondary
        }
        IconButton {
            objectName: "callBackButton"
            iconName: "call"
            iconColor: Style.callGreen
            toolTipText: qsTr("Call back")
            enabled: row.callsEnabled
            onClicked: row.callBack()
        }
        IconButton {
            id: menuButton
            objectName: "rowMenuButton"
            iconName: "more_vert"
            toolTipText: qsTr("More")
            onClicked: row.menuRequested(menuButton)
        }
    }
}
